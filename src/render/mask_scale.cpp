#include "render/mask_scale.h"

#include <cstring>

#include "render/mask_sheet.h"

namespace {

bool BitAt(const uint8_t* row, int32_t x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

// One source row widened; the bits are copied as they are (not as opaque or
// clear), so the sense of the sheet is kept.
void WidenRow(const uint8_t* from, int32_t width, int32_t scale, uint8_t* to) {
  for (int32_t x = 0; x < width; ++x) {
    if (!BitAt(from, x)) continue;
    for (int32_t k = x * scale; k < (x + 1) * scale; ++k) to[k / 8] |= 0x80 >> (k % 8);
  }
}

}  // namespace

void ScaleMaskBits(const MaskSheet& sheet, int32_t width, int32_t scale, uint8_t* to) {
  const int32_t stride = MaskStride(width * scale);
  const auto row_bytes = static_cast<size_t>(stride);
  for (int32_t y = 0; y < sheet.height; ++y) {
    uint8_t* first = to + static_cast<size_t>(y) * scale * row_bytes;
    WidenRow(sheet.bits + static_cast<size_t>(y) * sheet.stride, width, scale, first);
    for (int32_t copy = 1; copy < scale; ++copy) {
      std::memcpy(first + copy * row_bytes, first, row_bytes);
    }
  }
}
