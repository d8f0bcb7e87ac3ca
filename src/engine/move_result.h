// What a tick's movement test found: it decides which candidate list the
// next action is drawn from.
#pragma once

#include <cstdint>

enum MoveResult : int32_t { Free = 0, EndOfFrames = 1, XBound = 2, YBound = 3 };
