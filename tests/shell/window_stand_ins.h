// Stand-ins for the window calls of the shell and the renderer, so both can
// be tested without a display. The memory graphics are the real ones; a
// window's pixels and the screen are plain buffers here.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/region_rectangles.h"
#include "platform/winapi.h"

// A monitor of the stand-in desktop; the first one holding (0, 0) is the
// primary. A monitor taken away (`present` false) answers nothing.
struct FakeMonitor {
  RECT monitor;
  RECT work;
  bool present = true;
};

struct WindowCalls {
  std::vector<HWND> destroyed;                           // DestroyWindow, in order
  std::vector<HWND> offered;                             // IsDialogMessageA's dialogs, in order
  HWND taking_dialog = nullptr;                          // the dialog whose IsDialogMessageA is 1
  std::vector<std::vector<RegionRect>> shapes;           // SetWindowRgn: each region's rectangles
  std::vector<HRGN> shape_regions;                       // and the regions themselves
  RECT window_place = {0, 0, 50, 50};                    // where MoveWindow put the window
  int moves = 0;                                         // MoveWindow
  int updates = 0;                                       // UpdateWindow
  int invalidations = 0;                                 // InvalidateRgn
  std::vector<std::pair<HWND, UINT_PTR>> killed_timers;  // KillTimer
  std::vector<int> quit_codes;                           // PostQuitMessage
  std::vector<UINT> defaulted;                           // DefWindowProcA's messages
  struct Menu {
    HMENU menu;
    UINT flags;
    int x;
    int y;
    HWND owner;
  };
  std::vector<Menu> menus;                                                  // TrackPopupMenu
  HWND captured = nullptr;                                                  // SetCapture
  HCURSOR cursor = nullptr;                                                 // SetCursor
  std::vector<uint32_t> window_pixels = std::vector<uint32_t>(50 * 50, 0);  // 0x00RRGGBB
  int screen_reads = 0;                                                     // NativeReadScreen
  bool composition = false;           // what DwmIsCompositionEnabled answers
  std::vector<FakeMonitor> monitors;  // none: the monitor calls answer nothing
};

WindowCalls& RecordedWindowCalls();
// Forgets every call, and releases the region the fake window owns.
void ClearWindowCalls();

// A handle that stands for a window; never dereferenced.
HWND FakeWindow(int number);

// The screen the stand-in NativeReadScreen shows: a pattern by position,
// and kWindowMark where the window stands.
uint32_t ScreenPixel(int x, int y);
inline constexpr uint32_t kWindowMark = 0xFF00FF;
