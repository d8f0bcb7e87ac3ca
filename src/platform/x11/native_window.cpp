#include "platform/x11/native_window.h"

#include <algorithm>

#include "platform/x11/x11_layer.h"

std::vector<NativeWindow*>& LiveWindows() { return Layer().windows.live; }

NativeWindow* LiveWindow(HWND window) {
  if (window == nullptr) return nullptr;
  std::vector<NativeWindow*>& windows = LiveWindows();
  return std::find(windows.begin(), windows.end(), window) != windows.end() ? window : nullptr;
}

NativeWindow* WindowOfXid(Window xid) {
  for (NativeWindow* window : LiveWindows()) {
    if (window->xid == xid) return window;
  }
  return nullptr;
}
