#include "render/overlap_patch.h"

#include <cstdlib>

// A move right or down shifts the overlap's source corner; a move left or up
// shifts its target corner.
int FindOverlapPatch(int32_t dx, int32_t dy, int32_t width, int32_t height, OverlapPatch& patch) {
  if (std::abs(dx) >= width || std::abs(dy) >= height) return 0;
  patch.source_x = dx > 0 ? dx : 0;
  patch.source_y = dy > 0 ? dy : 0;
  patch.target_x = dx > 0 ? 0 : -dx;
  patch.target_y = dy > 0 ? 0 : -dy;
  patch.width = width - std::abs(dx);
  patch.height = height - std::abs(dy);
  return 1;
}
