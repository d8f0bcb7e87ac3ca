#include "shell/mouse_drag.h"

#include <cstdint>

#include "base/shared_state.h"
#include "engine/drag.h"
#include "render/painting.h"
#include "shell/home_area.h"

namespace {

// A captured pointer outside the window gives negative coordinates.
int32_t SignedLow16(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }

}  // namespace

void StartDrag(HWND window, WPARAM, LPARAM x, LPARAM y) {
  SetCapture(window);
  saved_cursor = SetCursor(drag_cursor);
  PickUpCat(SignedLow16(x), SignedLow16(y));
}

// The cat is carried inside the work area of the monitor under the pointer
// (or the nearest one), so it crosses onto another monitor with it.
void TrackDrag(HWND window, WPARAM key_flags, LPARAM x, LPARAM y) {
  const int32_t old_x = window_x;
  const int32_t old_y = window_y;
  const auto flags = static_cast<uint32_t>(key_flags);
  if (dragging && (flags & kLeftButtonFlag) != 0) {
    FollowCarriedCat(POINT{window_x + SignedLow16(x), window_y + SignedLow16(y)});
  }
  if (CarryCat(flags, SignedLow16(x), SignedLow16(y))) MoveAndRepaint(window, old_x, old_y, 1);
}

// Where the cat is let go, the monitor under its centre is home.
void FinishDrag(HWND, WPARAM, LPARAM, LPARAM) {
  if (!dragging) return;
  SetCursor(saved_cursor);
  ReleaseCapture();
  LetGoCat();
  FollowCarriedCat(POINT{window_x + window_width / 2, window_y + window_height / 2});
}
