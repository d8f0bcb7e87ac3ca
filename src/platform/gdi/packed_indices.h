// Palette indices of 8, 4 or 1 bits a pixel, in rows of whole bytes. At 4
// bits a byte holds two pixels, the left one in its high half (a
// sixteen-colour sheet in half the memory); at 1 bit eight, the left one in
// its highest bit, as a .bmp file has them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t IndexRowBytes(int64_t width, int index_bits) {
  return static_cast<size_t>(index_bits == 4   ? (width + 1) / 2
                             : index_bits == 1 ? (width + 7) / 8
                                               : width);
}

[[gnu::always_inline]] constexpr uint8_t IndexAt(const uint8_t* row, int64_t x, int index_bits) {
  if (index_bits == 1) return static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
  if (index_bits != 4) return row[x];
  return static_cast<uint8_t>((row[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0x0F);
}

constexpr void SetIndexAt(uint8_t* row, int64_t x, int index_bits, uint8_t index) {
  if (index_bits == 1) {
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    row[x >> 3] = static_cast<uint8_t>((index & 1) != 0 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
    return;
  }
  if (index_bits != 4) {
    row[x] = index;
    return;
  }
  uint8_t& byte = row[x >> 1];
  byte = (x & 1) != 0 ? static_cast<uint8_t>((byte & 0xF0) | (index & 0x0F))
                      : static_cast<uint8_t>((byte & 0x0F) | (index << 4));
}
