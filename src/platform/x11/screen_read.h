// Reading what the screen shows, for copies from the display's context: the
// calls themselves are the memory graphics' (native_surfaces.h).
#pragma once

// Whether the server's refusal to be read was told already: once is enough.
struct ScreenReadState {
  bool refusal_told = false;
};

// Says on standard error, once, that the server refuses to let the screen
// be read; the program goes on without.
void ReportRefusedRead();
