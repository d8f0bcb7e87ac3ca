/*
 * Answers the dialogs' window, control, timer and paint calls from memory and records them in one
 * shared DialogCalls. CreateDialogParamA enters a dialog in a map of live dialogs and runs its
 * procedure with WM_INITDIALOG; DestroyWindow takes it out again and sends WM_DESTROY, after doing
 * the same for the dialogs it owns. Pixels written and read by the native calls go to the client
 * buffer in the same record. The record and the map outlive a test, so a test calls
 * ClearDialogCalls before it counts anything. Timers and device contexts can be made to fail
 * through the fault plan.
 */
#include "dialog_stand_ins.h"

#include <algorithm>
#include <cstring>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/native_surfaces.h"
#include "platform/gdi/window_context.h"

namespace {

// What DestroyWindow needs later: the owner to find the dialogs that go with a window, the
// procedure to send WM_DESTROY to.
struct LiveDialog {
  HWND owner;
  DLGPROC procedure;
};

std::map<HWND, LiveDialog>& LiveDialogs() {
  static std::map<HWND, LiveDialog> dialogs;
  return dialogs;
}

// Not reset by ClearDialogCalls, so a handle is not reused by a later test. Starting at 100 keeps
// clear of the small numbers that tests pass to FakeWindow themselves.
int next_dialog = 100;

// The inverse of ControlHandle: id 1002 becomes 0x40000 + 16032, and taking off the base and
// dividing by 16 gives 1002 again. It lets SendMessageA find the control's id from the handle
// alone.
int ControlId(HWND control) {
  return static_cast<int>(reinterpret_cast<uintptr_t>(control) - 0x40000) / 16;
}

HWND ControlHandle(int id) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x40000 + id * 16));
}

HMENU FakeMenu(int number) {
  return reinterpret_cast<HMENU>(static_cast<uintptr_t>(0x2000 + number * 16));
}

void DestroyOwnedDialogs(HWND owner) {
  // The handles are collected first because DestroyWindow erases from the map, which would
  // invalidate the iterator of a loop still running over it.
  std::vector<HWND> owned;
  for (const auto& [dialog, live] : LiveDialogs()) {
    if (live.owner == owner) owned.push_back(dialog);
  }
  for (HWND dialog : owned) DestroyWindow(dialog);
}

}  // namespace

DialogCalls& RecordedDialogCalls() {
  static DialogCalls calls;
  return calls;
}

// Live dialogs are dropped without a WM_DESTROY, so whatever their procedures would have undone is
// left to the test.
void ClearDialogCalls() {
  RecordedDialogCalls() = {};
  LiveDialogs().clear();
}

HWND FakeWindow(int number) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + number * 16));
}

// The buffer holds rows of kClientWidth pixels from the top. There is no range check: x and y must
// lie inside the client area.
uint32_t ClientPixel(int x, int y) {
  return RecordedDialogCalls().client[static_cast<size_t>(y * kClientWidth + x)];
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM parameter) {
  HWND dialog = FakeWindow(next_dialog++);
  RecordedDialogCalls().created.push_back({template_name, owner, procedure, dialog});
  // Entered before the procedure runs, because WM_INITDIALOG may already destroy the dialog or its
  // owner. The dialog is then gone from the map and the caller gets null.
  LiveDialogs()[dialog] = {owner, procedure};
  procedure(dialog, WM_INITDIALOG, 0, parameter);
  return LiveDialogs().contains(dialog) ? dialog : nullptr;
}

BOOL DestroyWindow(HWND window) {
  // Recorded before the owned dialogs are destroyed, so the list shows an owner ahead of them.
  // Windows that are not live dialogs, such as the main window, are recorded too.
  RecordedDialogCalls().destroyed.push_back(window);
  DestroyOwnedDialogs(window);
  auto live = LiveDialogs().find(window);
  if (live == LiveDialogs().end()) return TRUE;
  // Copied out because erasing ends the entry's life. The entry goes before WM_DESTROY is sent, so
  // a nested DestroyWindow from the procedure cannot send the message twice.
  const DLGPROC procedure = live->second.procedure;
  LiveDialogs().erase(live);
  procedure(window, WM_DESTROY, 0, 0);
  return TRUE;
}

BOOL IsDialogMessageA(HWND, MSG*) { return FALSE; }

HWND GetDlgItem(HWND, int id) { return ControlHandle(id); }

UINT GetDlgItemTextA(HWND, int id, LPSTR buffer, int size) {
  const std::string& text = RecordedDialogCalls().texts[id];
  // Cuts the text to leave room for the terminating zero, so size must be at least 1. An id
  // without a text yet reads as empty.
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

BOOL SetDlgItemTextA(HWND, int id, LPCSTR text) {
  RecordedDialogCalls().texts[id] = text;
  RecordedDialogCalls().texts_set.push_back(id);
  return TRUE;
}

// Only setting and getting a check state has an effect; other messages answer 0.
LRESULT SendMessageA(HWND control, UINT message, WPARAM wparam, LPARAM) {
  std::map<int, int>& checks = RecordedDialogCalls().checks;
  if (message == BM_SETCHECK) checks[ControlId(control)] = static_cast<int>(wparam);
  if (message == BM_GETCHECK) return checks[ControlId(control)];
  return 0;
}

LRESULT SendDlgItemMessageA(HWND, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageA(ControlHandle(id), message, wparam, lparam);
}

BOOL GetClientRect(HWND, RECT* rect) {
  *rect = {0, 0, kClientWidth, kClientHeight};
  return TRUE;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period_ms, TIMERPROC) {
  // A planned failure returns 0 and leaves no entry in timers_set.
  if (FaultShouldFail("SetTimer")) return 0;
  RecordedDialogCalls().timers_set.push_back({window, id, period_ms});
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  RecordedDialogCalls().timers_killed.push_back({window, id, 0});
  return TRUE;
}

BOOL InvalidateRect(HWND, const RECT* rect, BOOL) {
  // The rectangle is copied, so rect must not be null here.
  RecordedDialogCalls().invalidated.push_back(*rect);
  return TRUE;
}

BOOL UpdateWindow(HWND) {
  ++RecordedDialogCalls().updates;
  return TRUE;
}

HDC GetWindowDC(HWND window) {
  if (FaultShouldFail("GetWindowDC")) return nullptr;
  return CreateWindowContext(window, kClientWidth, kClientHeight);
}

int ReleaseDC(HWND, HDC context) { return FreeWindowContext(context); }

int GetDeviceCaps(HDC, int index) {
  return index == LOGPIXELSX || index == LOGPIXELSY ? RecordedDialogCalls().dpi : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  paint->hdc = FaultShouldFail("BeginPaint")
                   ? nullptr
                   : CreateWindowContext(window, kClientWidth, kClientHeight);
  // A paint whose context could not be made is not counted.
  if (paint->hdc != nullptr) ++RecordedDialogCalls().paints;
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return FreeWindowContext(paint->hdc); }

// The client area starts at the screen's origin, so both coordinates are equal and the point stays
// as it is.
BOOL ClientToScreen(HWND, POINT*) { return TRUE; }

// The dialogs stand at the screen's top-left; the screen is the one monitor.
BOOL GetWindowRect(HWND, RECT* rect) {
  *rect = {0, 0, kClientWidth, kClientHeight};
  return TRUE;
}
HMONITOR MonitorFromWindow(HWND, DWORD) { return reinterpret_cast<HMONITOR>(FakeWindow(1)); }
BOOL GetMonitorInfoA(HMONITOR, MONITORINFO* info) {
  info->rcMonitor = info->rcWork = {0, 0, 1024, 768};
  return TRUE;
}

bool NativePutPixels(HWND, int x, int y, int width, int height, const uint32_t* pixels,
                     int stride) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int tx = x + column, ty = y + row;
      // Pixels beyond the client area are dropped, so a picture may hang over an edge. The stride
      // counts pixels, not bytes.
      if (tx < 0 || ty < 0 || tx >= kClientWidth || ty >= kClientHeight) continue;
      RecordedDialogCalls().client[static_cast<size_t>(ty * kClientWidth + tx)] =
          pixels[row * stride + column];
    }
  }
  return true;
}

bool NativeReadWindow(HWND, int x, int y, int width, int height, uint32_t* pixels, int stride) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int sx = x + column, sy = y + row;
      const bool inside = sx >= 0 && sy >= 0 && sx < kClientWidth && sy < kClientHeight;
      // Places outside the client area read as 0.
      pixels[row * stride + column] = inside ? ClientPixel(sx, sy) : 0;
    }
  }
  return true;
}

// The dialogs read their own windows only.
bool NativeReadScreen(int, int, int, int, uint32_t*, int) { return false; }
HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  *enabled = FALSE;
  return S_OK;
}

// What the rest of the program's code reaches, never called by the dialogs.
int GetSystemMetrics(int index) {
  return index == SM_CXSCREEN ? 1024 : index == SM_CYSCREEN ? 768 : 0;
}
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }
HMENU LoadMenuA(HINSTANCE, LPCSTR) { return FakeMenu(105); }
HMENU GetSubMenu(HMENU, int position) { return FakeMenu(position + 1); }
BOOL DestroyMenu(HMENU) { return TRUE; }
// The platform's call takes ownership of the region, so it is deleted here at once; a null region
// just succeeds.
int SetWindowRgn(HWND, HRGN region, BOOL) { return region != nullptr ? DeleteObject(region) : 1; }

BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return TRUE; }
