// 1-bit rows of a decoded picture for CreateBitmap: top-down, whole 16-bit
// words, the leftmost pixel in a byte's highest bit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/dib_file.h"

// A set bit wherever `picture.colors` is (`set_on_match`) or is not the
// colour `match` (0x00RRGGBB).
inline std::vector<uint8_t> DibMaskRows(const DibPicture& picture, uint32_t match,
                                        bool set_on_match) {
  const size_t row_bytes = static_cast<size_t>(picture.width + 15) / 16 * 2;
  std::vector<uint8_t> rows(row_bytes * static_cast<size_t>(picture.height), 0);
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const size_t at =
          static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
      if (((picture.colors[at] & 0xFFFFFF) == match) != set_on_match) continue;
      rows[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8] |=
          static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return rows;
}
