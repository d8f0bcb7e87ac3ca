#include "window_stand_ins.h"

#include <cstdint>

WindowCalls& RecordedWindowCalls() {
  static WindowCalls calls;
  return calls;
}

void ClearWindowCalls() { RecordedWindowCalls() = {}; }

HWND FakeWindow(int number) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + number * 16));
}

BOOL DestroyWindow(HWND window) {
  RecordedWindowCalls().destroyed.push_back(window);
  return TRUE;
}

BOOL IsDialogMessageA(HWND dialog, MSG*) {
  RecordedWindowCalls().offered.push_back(dialog);
  return dialog == RecordedWindowCalls().taking_dialog ? TRUE : FALSE;
}

int SetWindowRgn(HWND, HRGN region, BOOL) {
  RecordedWindowCalls().shapes.push_back(region);
  return 1;
}
