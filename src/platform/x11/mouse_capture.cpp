/*
 * Keeps the layer's record of the captured window in step with the X pointer grab. Taking or
 * releasing the capture tells the window that loses it, while a window that is going away is
 * dropped without a message. The record changes before WM_CAPTURECHANGED is sent, so a handler
 * that asks who holds the capture sees the new state.
 */
#include "platform/x11/mouse_capture.h"

#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

HWND& Captured() { return Layer().capture.captured; }

constexpr unsigned int kCaptureEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

void TellCaptureLost(HWND window) {
  if (LiveWindow(window) != nullptr) SendMessageA(window, WM_CAPTURECHANGED, 0, 0);
}

}  // namespace

HWND CapturedWindow() { return Captured(); }

// The grab reports every pointer event to the window, in its coordinates,
// wherever the pointer goes, as the platform's capture does.
HWND SetCapture(HWND window) {
  HWND previous = Captured();
  NativeWindow* record = LiveWindow(window);
  X11Connection* x = X11IfOpen();
  if (record == nullptr || x == nullptr) return previous;
  XGrabPointer(x->display, record->xid, False, kCaptureEvents, GrabModeAsync, GrabModeAsync, None,
               None, x->last_event_time);
  Captured() = window;
  // Capturing the same window again renews its grab but sends it no message.
  if (previous != nullptr && previous != window) TellCaptureLost(previous);
  return previous;
}

BOOL ReleaseCapture() {
  X11Connection* x = X11IfOpen();
  HWND previous = Captured();
  // Cleared before the message goes out: a handler that calls ReleaseCapture again finds nothing
  // captured and returns at once.
  Captured() = nullptr;
  if (previous == nullptr) return TRUE;
  if (x != nullptr) {
    XUngrabPointer(x->display, x->last_event_time);
    SendNow(*x);
  }
  TellCaptureLost(previous);
  return TRUE;
}

void ForgetCaptureOf(NativeWindow& window) {
  if (Captured() != &window) return;
  Captured() = nullptr;
  if (X11Connection* x = X11IfOpen()) {
    XUngrabPointer(x->display, x->last_event_time);
    SendNow(*x);
  }
}

// The record stays as it is, so no window hears of the renewed grab.
void RenewCapture(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (Captured() != &window || x == nullptr) return;
  XGrabPointer(x->display, window.xid, False, kCaptureEvents, GrabModeAsync, GrabModeAsync, None,
               None, x->last_event_time);
}
