#include "shell/home_area.h"

#include "base/shared_state.h"
#include "engine/drag.h"
#include "render/painting.h"
#include "settings/settings.h"

namespace {

HMONITOR home_monitor = nullptr;

// The point (0, 0) lies on the primary monitor, on Windows as in our layer.
HMONITOR PrimaryMonitor() { return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY); }

bool ReadWorkArea(HMONITOR monitor, RECT& work) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoA(monitor, &info)) return false;
  work = info.rcWork;
  return work.right > work.left && work.bottom > work.top;
}

void TakeArea(const RECT& work) {
  screen_left = work.left;
  screen_top = work.top;
  screen_width = work.right - work.left;
  screen_height = work.bottom - work.top;
}

// The Margins rule, asked of another area than the home's.
bool MarginsFit(const RECT& work) {
  const int32_t saved[] = {screen_left, screen_top, screen_width, screen_height};
  TakeArea(work);
  const Margins& m = active_settings.margins;
  const bool fits = CheckMargins(m.top, m.left, m.bottom, m.right) != 0;
  screen_left = saved[0];
  screen_top = saved[1];
  screen_width = saved[2];
  screen_height = saved[3];
  return fits;
}

// Home becomes `monitor` when its work area holds the cat inside the margins.
bool MoveHome(HMONITOR monitor) {
  RECT work;
  if (!ReadWorkArea(monitor, work) || !MarginsFit(work)) return false;
  home_monitor = monitor;
  TakeArea(work);
  return true;
}

}  // namespace

void ReadScreenArea() {
  RECT work;
  home_monitor = PrimaryMonitor();
  if (ReadWorkArea(home_monitor, work)) {
    TakeArea(work);
    return;
  }
  home_monitor = nullptr;
  screen_left = 0;
  screen_top = 0;
  screen_width = GetSystemMetrics(SM_CXSCREEN);
  screen_height = GetSystemMetrics(SM_CYSCREEN);
}

void FollowCarriedCat(POINT pointer) {
  HMONITOR under = MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST);
  if (under != home_monitor) MoveHome(under);
}

// A desktop too small for the margins on every monitor keeps the cat on
// the primary one without them for the rest of the run; the saved settings
// keep the user's values.
void FollowDesktopChange(HWND window) {
  if (!MoveHome(home_monitor) && !MoveHome(PrimaryMonitor())) {
    RECT work;
    home_monitor = PrimaryMonitor();
    if (!ReadWorkArea(home_monitor, work)) return;
    TakeArea(work);
    active_settings.margins = {};
  }
  const int32_t old_x = window_x;
  const int32_t old_y = window_y;
  if (KeepInsideLimits()) MoveAndRepaint(window, old_x, old_y, 0);
}
