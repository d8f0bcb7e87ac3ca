/*
 * Compares each press with the last one kept in the history, then stores it for the next call, so
 * presses must arrive in order.
 */
#include "platform/x11/double_click.h"

namespace {

bool CloseEnough(const PointerPress& first, const PointerPress& second) {
  int32_t dx = second.screen_x - first.screen_x;
  int32_t dy = second.screen_y - first.screen_y;
  if (dx < 0) dx = -dx;
  if (dy < 0) dy = -dy;
  // Inclusive: with a width of 4, a press 2 pixels away passes and 3 fails.
  return dx <= kDoubleClickWidth / 2 && dy <= kDoubleClickHeight / 2;
}

bool SoonEnough(const PointerPress& first, const PointerPress& second) {
  // Unsigned difference: right across the clock's wrap.
  return static_cast<uint32_t>(second.time_ms - first.time_ms) <= kDoubleClickMs;
}

}  // namespace

bool IsDoubleClick(ClickHistory& history, const PointerPress& press, bool window_wants_them) {
  bool is_double = history.armed && window_wants_them && press.button == history.last.button &&
                   press.window == history.last.window && SoonEnough(history.last, press) &&
                   CloseEnough(history.last, press);
  // Comes after the comparison, which needs the old press.
  history.last = press;
  history.armed = !is_double;
  return is_double;
}
