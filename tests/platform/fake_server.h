// A fake server for the residency tests of the memory graphics: each twin
// is a shadow bitmap, and the server's copies are done on the shadows by
// the memory graphics themselves (while they run, no drawing goes to the
// server), so that what comes back from the server is what memory gives.
// Windows and the screen are the fake screen's (fake_screen.h).
#pragma once

struct FakeServer {
  bool draws = true;           // what ServerDraws answers
  bool refuse_screen = false;  // screen reads refused
  int uploads = 0;
  int uploaded_pixels = 0;
  int read_backs = 0;
  int copies = 0;         // between twins
  int window_copies = 0;  // from twins into windows
  int screen_reads = 0;
};

// A fresh server without twins (the previous ones are forgotten).
FakeServer& ResetFakeServer();
FakeServer& TheFakeServer();
int LiveTwins();
