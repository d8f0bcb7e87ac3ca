// Where the cat window's old and new places overlap on the screen. A fresh
// screen copy shows the window itself there, so that part of the new
// background is taken from the previous one instead.
#pragma once

#include <cstdint>

struct OverlapPatch {
  int32_t source_x;  // in the old window's coordinates
  int32_t source_y;
  int32_t target_x;  // in the new window's coordinates
  int32_t target_y;
  int32_t width;
  int32_t height;
};

// The patch for a move by (dx, dy) of a width by height window: 1 and the
// patch when the two places overlap, 0 when they do not.
int FindOverlapPatch(int32_t dx, int32_t dy, int32_t width, int32_t height, OverlapPatch& patch);
