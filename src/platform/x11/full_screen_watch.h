// The active window's full-screen state, kept from the server's news so
// that asking for it costs no round trip: the root says which window is
// active (_NET_ACTIVE_WINDOW), that window whether it is full screen
// (_NET_WM_STATE) and, by its configure notices, where it now is. Only
// another program's window is listened to; ours are never full screen.
#pragma once

#include <X11/Xlib.h>

struct FullScreenWatch {
  bool started = false;
  Atom active_window_atom = None;
  Atom full_screen_atom = None;
  Window active = None;      // the active window, when it is another program's
  bool full_screen = false;  // it says _NET_WM_STATE_FULLSCREEN
  // Its area in root coordinates, the frame around it included.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Takes an event about which window is active or about the active window
// itself; false for every other event, which is then someone else's.
bool HandleFullScreenEvent(const XEvent& event);
