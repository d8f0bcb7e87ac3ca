#include "dialogs/dialog_placement.h"

#include <algorithm>

namespace {

// The space left between the cat and the dialog.
constexpr LONG kGap = 8;
// Kept free above a window for a manager's title bar: on Win32 the caption
// is inside the window's rectangle, on X11 the manager adds it outside.
constexpr LONG kCaptionRoom = 32;

// `value` moved into [low, high]; `low` when the range is empty.
LONG Clamp(LONG value, LONG low, LONG high) {
  if (value > high) value = high;
  return value < low ? low : value;
}

// How much of the cat a window of `width` by `height` at `at`, with its
// title bar's room above it, covers.
LONG Covered(const RECT& cat, POINT at, int width, int height) {
  const LONG across = std::min(cat.right, at.x + width) - std::max(cat.left, at.x);
  const LONG down = std::min(cat.bottom, at.y + height) - std::max(cat.top, at.y - kCaptionRoom);
  return across > 0 && down > 0 ? across * down : 0;
}

}  // namespace

POINT PlaceBeside(const RECT& cat, int width, int height, const RECT& work) {
  const LONG top = work.top + kCaptionRoom;
  const LONG max_x = work.right - width;
  const LONG max_y = work.bottom - height;
  const POINT sides[] = {
      {cat.right + kGap, cat.top},
      {cat.left - kGap - width, cat.top},
      {cat.left, cat.bottom + kGap + kCaptionRoom},
      {cat.left, cat.top - kGap - height},
  };
  POINT best{};
  LONG best_covered = -1;
  for (const POINT& side : sides) {
    const POINT at = {Clamp(side.x, work.left, max_x), Clamp(side.y, top, max_y)};
    const LONG covered = Covered(cat, at, width, height);
    if (best_covered < 0 || covered < best_covered) {
      best = at;
      best_covered = covered;
    }
  }
  return best;
}

void PlaceBesideOwner(HWND dialog, HWND owner) {
  RECT cat;
  RECT self;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowRect(owner, &cat) || !GetWindowRect(dialog, &self) ||
      !GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  const POINT at = PlaceBeside(cat, self.right - self.left, self.bottom - self.top, monitor.rcWork);
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
