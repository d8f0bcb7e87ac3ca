// The double-click rule: a second left press on the same window, soon
// enough and close enough to the first, is a double click.
#pragma once

#include <cstdint>

inline constexpr uint32_t kDoubleClickMs = 500;
inline constexpr int32_t kDoubleClickWidth = 4;  // the box around the first press
inline constexpr int32_t kDoubleClickHeight = 4;

struct PointerPress {
  uint32_t time_ms = 0;  // the server's clock; it wraps
  int32_t screen_x = 0;
  int32_t screen_y = 0;
  const void* window = nullptr;
  int button = 0;  // 1 left, 2 middle, 3 right
};

struct ClickHistory {
  PointerPress last;
  bool armed = false;  // `last` may start a double click
};

// Classifies a press and updates the history. Only a window whose class
// asks for double clicks gets them; a double click does not arm the next
// press, so a third quick press is a plain one again.
bool IsDoubleClick(ClickHistory& history, const PointerPress& press, bool window_wants_them);
