// 1-bit rows as an X server wants them in a bitmap image. Ours are in the
// XBM layout (whole bytes, leftmost pixel in the lowest bit); a server says
// in its setup how it orders the bits of a scanline unit and the bytes in it.
#pragma once

#include <cstdint>
#include <span>

struct BitmapOrder {
  bool most_significant_bit_first = false;
  bool most_significant_byte_first = false;
  int unit_bytes = 1;  // scanline unit: 1, 2 or 4 bytes
};

// `rows` rearranged in place, for rows whose length is a whole number of
// units.
void ToServerBitmapOrder(std::span<uint8_t> rows, const BitmapOrder& order);
