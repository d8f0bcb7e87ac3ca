// FullScreenCoversMonitor on Windows: the foreground window, unless it is
// the desktop itself, whose client area covers the whole monitor. A
// maximized window does not: its caption (and the taskbar) stay outside its
// client area.
#include "platform/full_screen.h"

namespace {

// The wallpaper's windows cover every monitor and take the foreground when
// the user clicks the desktop.
bool IsDesktop(HWND window) {
  if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
  char name[16] = {};
  if (GetClassNameA(window, name, sizeof name) == 0) return false;
  return lstrcmpA(name, "WorkerW") == 0 || lstrcmpA(name, "Progman") == 0;
}

}  // namespace

int FullScreenCoversMonitor(HMONITOR monitor) {
  HWND window = GetForegroundWindow();
  if (window == nullptr || monitor == nullptr || IsDesktop(window) || IsIconic(window)) return 0;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT client{};
  if (!GetMonitorInfoA(monitor, &info) || !GetClientRect(window, &client)) return 0;
  POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
  MapWindowPoints(window, nullptr, corners, 2);
  const RECT& area = info.rcMonitor;
  return corners[0].x <= area.left && corners[0].y <= area.top && corners[1].x >= area.right &&
                 corners[1].y >= area.bottom
             ? 1
             : 0;
}
