// The mouse events a simulation delivers between ticks. One event a line:
// "T press X Y", "T move X Y FLAGS" or "T release", delivered before tick T.
// Words are separated by spaces or tabs; '#' lines and empty lines are
// skipped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/file_lines.h"

enum EventKind : uint8_t { PressEvent, MoveEvent, ReleaseEvent };

struct LabEvent {
  int32_t tick;  // delivered before this tick, 1-based
  EventKind kind;
  int32_t x = 0;  // client coordinates, signed 16-bit
  int32_t y = 0;
  uint32_t key_flags = 0;  // of a move: 1 while the left button is down
};

// 1 when every line is an event whose tick lies in 1..ticks; the events come
// back ordered by tick, in file order within one tick. 0 with error set.
int ParseEventFile(std::string_view bytes, int32_t ticks, std::vector<LabEvent>& events,
                   LineError& error);
