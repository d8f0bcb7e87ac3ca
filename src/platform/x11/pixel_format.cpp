/*
 * Converts pixels channel by channel, using the position and width of each mask. Narrowing a
 * channel drops its low bits; widening it rounds to the nearest byte value.
 */
#include "platform/x11/pixel_format.h"

#include <bit>

namespace {

// An 8-bit channel value scaled into the bits of `mask`.
unsigned long Place(uint32_t value, unsigned long mask) {
  // An empty mask has no lowest bit: the shift would be the full width of the type, which is
  // undefined.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  // With mask 0xF800, 255 >> 3 gives 31, which is then shifted by 11.
  unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                   : static_cast<unsigned long>(value) >> (8 - bits);
  return (scaled << shift) & mask;
}

uint32_t Take(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  unsigned long value = (pixel & mask) >> shift;
  if (bits >= 8) return static_cast<uint32_t>(value >> (bits - 8));
  // Spread the few bits over the whole byte: all ones stays 255.
  unsigned long maximum = (1ul << bits) - 1;
  // Five bits holding 16 give (4080 + 15) / 31 = 132.
  return static_cast<uint32_t>((value * 255 + maximum / 2) / maximum);
}

}  // namespace

unsigned long PixelFromRgb(uint32_t rgb, const ChannelMasks& masks) {
  return Place((rgb >> 16) & 0xFF, masks.red) | Place((rgb >> 8) & 0xFF, masks.green) |
         Place(rgb & 0xFF, masks.blue);
}

uint32_t RgbFromPixel(unsigned long pixel, const ChannelMasks& masks) {
  return Take(pixel, masks.red) << 16 | Take(pixel, masks.green) << 8 | Take(pixel, masks.blue);
}
