#include "shell/main_window.h"

#include "base/shared_state.h"
#include "render/painting.h"
#include "render/surfaces.h"
#include "shell/dialog_openers.h"
#include "shell/full_screen_aside.h"
#include "shell/home_area.h"
#include "shell/mouse_drag.h"

namespace {

enum MenuCommand : WORD {
  kExitCommand = 40004,
  kAboutCommand = 40005,
  kContinueCommand = 40006,
  kOptionCommand = 40007,
};

// The click point, unsigned client coordinates, becomes the menu's top-left
// corner on the screen. A chosen item comes back as WM_COMMAND.
void OpenPopupMenu(HWND window, LPARAM click) {
  POINT point{static_cast<LONG>(LOWORD(click)), static_cast<LONG>(HIWORD(click))};
  ClientToScreen(window, &point);
  TrackPopupMenu(popup_menu, 0, point.x, point.y, 0, window, nullptr);
}

// "&Continue" and unknown ids do nothing: the menu has closed already.
void RunCommand(HWND window, WORD command) {
  switch (command) {
    case kExitCommand:
      DestroyWindow(main_window);
      break;
    case kAboutCommand:
      OpenAboutDialog(window);
      break;
    case kOptionCommand:
      OpenOptionsDialog(window);
      break;
    default:
      break;
  }
}

void EndCatWindow(HWND window) {
  KillTimer(window, kTickTimer);
  DestroySurfaces();
  PostQuitMessage(0);
}

}  // namespace

// A right-button release is swallowed, so no context-menu request follows.
// Being asked to close (WM_CLOSE) or the session ending ends the program as
// "&Exit" does; the settings are left as they are.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
    case WM_SIZE:
    case WM_RBUTTONUP:
      return 0;
    case WM_DESTROY:
      EndCatWindow(window);
      return 0;
    case WM_CLOSE:
      DestroyWindow(main_window);
      return 0;
    case WM_ENDSESSION:
      if (wparam != FALSE) DestroyWindow(main_window);
      return 0;
    case WM_PAINT:
      PaintCatWindow(window);
      return 0;
    case WM_COMMAND:
      RunCommand(window, LOWORD(wparam));
      return 0;
    case WM_TIMER:
      if (!StepAsideForFullScreen(window)) HandleTick(window);
      return 0;
    case WM_MOUSEMOVE:
      TrackDrag(window, wparam, lparam, lparam >> 16);
      return 0;
    case WM_LBUTTONDOWN:
      StartDrag(window, wparam, lparam, lparam >> 16);
      return 0;
    case WM_LBUTTONUP:
      FinishDrag(window, wparam, lparam, lparam >> 16);
      return 0;
    case WM_DISPLAYCHANGE:
      FollowDesktopChange(window);
      return 0;
    case WM_SETTINGCHANGE:
      if (wparam == SPI_SETWORKAREA) FollowDesktopChange(window);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      OpenPopupMenu(window, lparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
