// What a window does with the messages its procedure leaves alone.
#include "platform/x11/native_window.h"
#include "platform/x11/window_paint.h"

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM, LPARAM) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT:  // painted nothing, but the request is answered
      Validate(*window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return 0;
  }
}
