/*
 * Replaces the window, menu, monitor, cursor and screen calls with functions that need no display.
 * Calls worth checking are noted in one shared WindowCalls record, which tests also fill in
 * beforehand to choose answers such as the monitors or the dialog that takes a message. Handles
 * are plain numbers with no object behind them, except for regions and device contexts, which are
 * real and have to be freed. Several calls ask the fault plan first, so a test can make them fail.
 * ClearWindowCalls belongs between tests, since the record lives as long as the process.
 */
#include "window_stand_ins.h"

#include <algorithm>
#include <cstdint>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/native_surfaces.h"
#include "platform/gdi/region_rectangles.h"
#include "platform/gdi/window_context.h"

namespace {

HRGN owned_region = nullptr;  // the region the window was given last

// Resources are named by number, with the number itself carried in the pointer; it must not be
// read as a string.
int ResourceNumber(LPCSTR name) { return static_cast<int>(reinterpret_cast<uintptr_t>(name)); }

// Menus count from 0x2000, windows from 0x1000 and cursors from 0x3000, in steps of 16, so small
// numbers of different kinds do not give equal handles. Menu 2 is 0x2020.
HMENU FakeMenu(int number) {
  return reinterpret_cast<HMENU>(static_cast<uintptr_t>(0x2000 + number * 16));
}

}  // namespace

// Returned by reference because tests write their chosen answers into the same record that the
// calls below append to.
WindowCalls& RecordedWindowCalls() {
  static WindowCalls calls;
  return calls;
}

void ClearWindowCalls() {
  RecordedWindowCalls() = {};
  if (owned_region != nullptr) DeleteObject(owned_region);
  // Reset after the delete, or the next SetWindowRgn would delete the same region again.
  owned_region = nullptr;
}

// Number 0 gives 0x1000, so even the first window differs from null.
HWND FakeWindow(int number) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + number * 16));
}

// A colour worked out from the position, so a read from the wrong place shows up as wrong pixels.
// Point (10, 20) gives 0x1E6440: 30, 100 and the fixed 0x40. Each axis repeats after 256 pixels.
uint32_t ScreenPixel(int x, int y) {
  return static_cast<uint32_t>((x * 3) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
         0x40;
}

// Only notes the call. No WM_DESTROY follows, so a test of that message has to send it itself.
BOOL DestroyWindow(HWND window) {
  RecordedWindowCalls().destroyed.push_back(window);
  return TRUE;
}

BOOL IsDialogMessageA(HWND dialog, MSG*) {
  RecordedWindowCalls().offered.push_back(dialog);
  return dialog == RecordedWindowCalls().taking_dialog ? TRUE : FALSE;
}

// The window owns the region from now on, as the platform's does.
int SetWindowRgn(HWND, HRGN region, BOOL) {
  // The rectangles are copied into the record at once, because the region is deleted when the next
  // one arrives. After that its entry in shape_regions is good only for comparing handles.
  std::span<const RegionRect> rectangles = RegionRectangles(region);
  RecordedWindowCalls().shapes.emplace_back(rectangles.begin(), rectangles.end());
  RecordedWindowCalls().shape_regions.push_back(region);
  if (owned_region != nullptr) DeleteObject(owned_region);
  owned_region = region;
  return 1;
}

// The context has the cat window's 50 by 50 size and is created anew on each call, so each one
// needs its ReleaseDC.
HDC GetWindowDC(HWND window) {
  return FaultShouldFail("GetWindowDC") ? nullptr : CreateWindowContext(window, 50, 50);
}

int ReleaseDC(HWND, HDC context) { return FreeWindowContext(context); }

// A screen of the usual density.
int GetDeviceCaps(HDC, int index) { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  paint->hdc = FaultShouldFail("BeginPaint") ? nullptr : CreateWindowContext(window, 50, 50);
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return FreeWindowContext(paint->hdc); }

BOOL InvalidateRgn(HWND, HRGN, BOOL) {
  ++RecordedWindowCalls().invalidations;
  return TRUE;
}

BOOL UpdateWindow(HWND) {
  ++RecordedWindowCalls().updates;
  return TRUE;
}

BOOL MoveWindow(HWND, int x, int y, int width, int height, BOOL) {
  ++RecordedWindowCalls().moves;
  // Stored as edges, with right and bottom just outside: a 50 by 50 window at (300, 200) becomes
  // 300, 200, 350, 250. NativeReadScreen uses it to know where the window covers the screen.
  RecordedWindowCalls().window_place = {x, y, x + width, y + height};
  return TRUE;
}

BOOL ClientToScreen(HWND, POINT*) { return TRUE; }
BOOL GetWindowRect(HWND, RECT*) { return FALSE; }
BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return TRUE; }
HMONITOR MonitorFromWindow(HWND, DWORD) { return nullptr; }

// Handles are the monitors' numbers from 1. A point on no monitor goes to
// the primary, or to the monitor whose rectangle is nearest on each axis.
HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  const std::vector<FakeMonitor>& monitors = RecordedWindowCalls().monitors;
  size_t best = 0;
  int64_t best_distance = INT64_MAX;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].monitor;
    if (!monitors[i].present) continue;
    // Zero inside the monitor, otherwise the distance to its nearest pixel; right and bottom are
    // exclusive, hence the minus 1. For (1700, 800), a monitor of 1280, 0, 1920, 480 is 321
    // below-edge pixels away, squared 103041, while one of 0, 0, 1280, 1024 is 421 away sideways,
    // squared 177241, so the first is nearer.
    const int64_t dx = std::max({r.left - point.x, point.x - (r.right - 1), 0});
    const int64_t dy = std::max({r.top - point.y, point.y - (r.bottom - 1), 0});
    // The primary is recognised by its top left corner at (0, 0), as on the platform.
    const bool primary_wanted = flags == MONITOR_DEFAULTTOPRIMARY && r.left == 0 && r.top == 0;
    const int64_t distance = primary_wanted ? 0 : dx * dx + dy * dy;
    if (distance < best_distance) {
      // Numbered from 1 so that 0 remains the null handle. With no monitor present it stays 0, and
      // the result is null for each flag.
      best = i + 1;
      best_distance = distance;
    }
  }
  if (best_distance > 0 && flags == MONITOR_DEFAULTTONULL) return nullptr;
  return reinterpret_cast<HMONITOR>(best);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
  const std::vector<FakeMonitor>& monitors = RecordedWindowCalls().monitors;
  const auto number = reinterpret_cast<uintptr_t>(monitor);
  // Null, numbers past the list and unplugged monitors all fail here, before number - 1 is used as
  // an index.
  if (number == 0 || number > monitors.size() || !monitors[number - 1].present) return FALSE;
  info->rcMonitor = monitors[number - 1].monitor;
  info->rcWork = monitors[number - 1].work;
  info->dwFlags = 0;
  return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  const int number = ResourceNumber(name);
  // The fault plan sees the resource number too, so a test can fail one particular cursor and let
  // the others load.
  if (FaultShouldFailResource("LoadCursorA", number)) return nullptr;
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x3000 + number * 16));
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
  return FaultShouldFail("LoadMenuA") ? nullptr : FakeMenu(ResourceNumber(name));
}

HMENU GetSubMenu(HMENU, int position) {
  return FaultShouldFail("GetSubMenu") ? nullptr : FakeMenu(position + 1);
}

BOOL DestroyMenu(HMENU) { return TRUE; }

// Keeps what was drawn as a 50 by 50 picture, dropping pixels outside it. The stride counts
// pixels, not bytes.
bool NativePutPixels(HWND, int x, int y, int width, int height, const uint32_t* pixels,
                     int stride) {
  std::vector<uint32_t>& target = RecordedWindowCalls().window_pixels;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int tx = x + column, ty = y + row;
      if (tx < 0 || ty < 0 || tx >= 50 || ty >= 50) continue;
      target[static_cast<size_t>(ty * 50 + tx)] = pixels[row * stride + column];
    }
  }
  return true;
}

// Reads that picture back without clipping, so the rectangle has to lie within 50 by 50.
bool NativeReadWindow(HWND, int x, int y, int width, int height, uint32_t* pixels, int stride) {
  const std::vector<uint32_t>& shown = RecordedWindowCalls().window_pixels;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      pixels[row * stride + column] = shown[static_cast<size_t>((y + row) * 50 + x + column)];
    }
  }
  return true;
}

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  *enabled = RecordedWindowCalls().composition ? TRUE : FALSE;
  return S_OK;
}

bool NativeReadScreen(int x, int y, int width, int height, uint32_t* pixels, int stride) {
  ++RecordedWindowCalls().screen_reads;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int sx = x + column, sy = y + row;
      const RECT& place = RecordedWindowCalls().window_place;
      const bool window =
          sx >= place.left && sx < place.right && sy >= place.top && sy < place.bottom;
      // The window's own place reads as a special mark instead of the background, so a test can
      // tell when a screen read caught the window itself.
      pixels[row * stride + column] = window ? kWindowMark : ScreenPixel(sx, sy);
    }
  }
  return true;
}

int GetSystemMetrics(int index) {
  // The whole-screen size that start-up falls back on when no monitor is listed.
  return index == SM_CXSCREEN ? 1024 : index == SM_CYSCREEN ? 768 : 0;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  RecordedWindowCalls().killed_timers.push_back({window, id});
  return TRUE;
}

void PostQuitMessage(int exit_code) { RecordedWindowCalls().quit_codes.push_back(exit_code); }

LRESULT DefWindowProcA(HWND, UINT message, WPARAM, LPARAM) {
  RecordedWindowCalls().defaulted.push_back(message);
  // An arbitrary result other than 0, so a test can tell that it came from default handling.
  return 77;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  RecordedWindowCalls().menus.push_back({menu, flags, x, y, owner});
  return TRUE;
}

HWND SetCapture(HWND window) {
  RecordedWindowCalls().captured = window;
  return nullptr;
}

BOOL ReleaseCapture() {
  RecordedWindowCalls().captured = nullptr;
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Handing back the previous cursor, as the platform does, lets the end of a drag restore it.
  HCURSOR previous = RecordedWindowCalls().cursor;
  RecordedWindowCalls().cursor = cursor;
  return previous;
}

// The dialogs' calls, which the menu commands reach: no dialog is ever made
// here, so the dialogs' own procedures never run.
HWND CreateDialogParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return nullptr; }
HWND GetDlgItem(HWND, int) { return nullptr; }
UINT GetDlgItemTextA(HWND, int, LPSTR buffer, int size) {
  // The buffer is ended even though there is no text, so a caller reads an empty string and not
  // leftover bytes.
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return 0;
}
BOOL SetDlgItemTextA(HWND, int, LPCSTR) { return FALSE; }
LRESULT SendDlgItemMessageA(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL GetClientRect(HWND, RECT*) { return FALSE; }
UINT_PTR SetTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return 0; }
BOOL InvalidateRect(HWND, const RECT*, BOOL) { return FALSE; }
