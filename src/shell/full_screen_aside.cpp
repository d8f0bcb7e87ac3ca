#include "shell/full_screen_aside.h"

#include <cstdint>

#include "base/shared_state.h"
#include "platform/full_screen.h"
#include "render/painting.h"
#include "shell/mouse_drag.h"

namespace {

int32_t stepped_aside = 0;  // 1 while hidden for a full-screen window

}  // namespace

int StepAsideForFullScreen(HWND window) {
  const int covered = FullScreenCoversMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  if (covered == stepped_aside) return stepped_aside;
  stepped_aside = covered;
  if (stepped_aside) {
    if (dragging) FinishDrag(window, 0, 0, 0);
    ShowWindow(window, SW_HIDE);
  } else {
    // Back without taking the keyboard from the window the user is in, and
    // over the desktop as it is now.
    ReadBackgroundAgain();
    ShowWindow(window, SW_SHOWNOACTIVATE);
  }
  return stepped_aside;
}
