#include "platform/x11/shape_alpha.h"

#include <algorithm>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

void Clear(uint32_t* row, int from, int to) {
  if (from < to) std::fill(row + from, row + to, 0u);
}

void MakeOpaque(uint32_t* row, int from, int to) {
  for (int x = from; x < to; ++x) row[x] |= kOpaque;
}

// `band` is the first rectangle that may hold row y: rectangles come by
// bands from the top, so those before it end above the row.
void ApplyRow(std::span<const RegionRect> shape, size_t band, int y, int left, int right,
              uint32_t* row) {
  int x = left;
  for (size_t i = band; i < shape.size() && shape[i].top <= y && x < right; ++i) {
    const RegionRect& r = shape[i];
    if (r.right <= x || r.left >= right) continue;
    const int start = std::max<int>(x, r.left), end = std::min<int>(right, r.right);
    Clear(row, x, start);
    MakeOpaque(row, start, end);
    x = end;
  }
  Clear(row, x, right);
}

}  // namespace

void ApplyShapeAlpha(std::span<const RegionRect> shape, bool shaped, const RECT& area,
                     uint32_t* pixels, size_t pitch) {
  size_t band = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
    if (!shaped) {
      MakeOpaque(row, area.left, area.right);
      continue;
    }
    while (band < shape.size() && shape[band].bottom <= y) ++band;
    ApplyRow(shape, band, y, area.left, area.right, row);
  }
}
