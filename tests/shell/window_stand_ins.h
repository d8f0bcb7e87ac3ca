// Stand-ins for the window calls that failure reporting, the dialog list
// and the shape code make, so those can be tested without a display.
#pragma once

#include <vector>

#include "platform/winapi.h"

struct WindowCalls {
  std::vector<HWND> destroyed;   // DestroyWindow, in order
  std::vector<HWND> offered;     // IsDialogMessageA's dialogs, in order
  HWND taking_dialog = nullptr;  // the dialog whose IsDialogMessageA is 1
  std::vector<HRGN> shapes;      // SetWindowRgn's regions, in order
};

WindowCalls& RecordedWindowCalls();
void ClearWindowCalls();

// A handle that stands for a window; never dereferenced.
HWND FakeWindow(int number);
