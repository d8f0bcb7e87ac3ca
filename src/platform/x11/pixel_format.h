// Our pixels (0x00RRGGBB) in and out of a TrueColor visual with other
// channel masks, for the rare screen that is not 24-bit RGB.
#pragma once

#include <cstdint>

struct ChannelMasks {
  unsigned long red;
  unsigned long green;
  unsigned long blue;
};

unsigned long PixelFromRgb(uint32_t rgb, const ChannelMasks& masks);
uint32_t RgbFromPixel(unsigned long pixel, const ChannelMasks& masks);
