// GetWindowRect and the monitor calls. The X screen is taken as the one
// monitor, its work area the whole screen.
#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"

namespace {

// The one monitor's handle: never dereferenced, only told apart from null.
NativeMonitor* TheMonitor() {
  static char monitor;
  return reinterpret_cast<NativeMonitor*>(&monitor);
}

}  // namespace

// Our windows have no parts of their own outside the client area (a
// manager's frame is the manager's): the window's rectangle is the place
// the program gave it.
BOOL GetWindowRect(HWND handle, RECT* rect) {
  const NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = {window->x, window->y, window->x + window->width, window->y + window->height};
  return TRUE;
}

HMONITOR MonitorFromWindow(HWND, DWORD) { return X11Open() != nullptr ? TheMonitor() : nullptr; }

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
  X11Connection* x = X11Open();
  if (monitor != TheMonitor() || info == nullptr || x == nullptr) return FALSE;
  info->rcMonitor = {0, 0, DisplayWidth(x->display, x->screen),
                     DisplayHeight(x->display, x->screen)};
  info->rcWork = info->rcMonitor;
  info->dwFlags = 1;  // the primary monitor
  return TRUE;
}
