// The capture: the window holding an active pointer grab, which hears of
// every pointer event wherever the pointer goes.
#pragma once

#include "platform/winapi.h"

struct NativeWindow;

// The window that holds the pointer grab, if any.
struct CaptureState {
  HWND captured = nullptr;
};

HWND CapturedWindow();
// The window is going away: it no longer holds the capture.
void ForgetCaptureOf(NativeWindow& window);
// The window was unmapped and mapped again, which ends a grab: a window
// that holds the capture grabs the pointer anew.
void RenewCapture(NativeWindow& window);
