/*
 * Converts colours between 0xRRGGBB and pixels whose channels lie where the masks say, in both
 * directions.
 */
#include <gtest/gtest.h>

#include "platform/x11/pixel_format.h"

namespace {

constexpr ChannelMasks kRgb888{0xFF0000, 0x00FF00, 0x0000FF};
constexpr ChannelMasks kRgb565{0xF800, 0x07E0, 0x001F};
constexpr ChannelMasks kBgr888{0x0000FF, 0x00FF00, 0xFF0000};

TEST(X11PixelFormat, TwentyFourBitRgbIsTheSamePixel) {
  for (uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x00FFFFu, 0x123456u}) {
    EXPECT_EQ(PixelFromRgb(rgb, kRgb888), rgb);
    EXPECT_EQ(RgbFromPixel(rgb, kRgb888), rgb);
  }
}

TEST(X11PixelFormat, OtherMasksPlaceAndSpreadTheChannels) {
  // Green keeps 6 bits, 0x3F << 5 = 0x07E0, and blue 5, 0x1F; together 0x07FF.
  EXPECT_EQ(PixelFromRgb(0x00FFFF, kRgb565), 0x07FFu) << "cyan";
  EXPECT_EQ(PixelFromRgb(0xFF0000, kRgb565), 0xF800u);
  // A 5-bit 0x1F must widen to 0xFF; a plain shift would stop at 0xF8.
  EXPECT_EQ(RgbFromPixel(0xFFFF, kRgb565), 0xFFFFFFu) << "full channels stay full";
  EXPECT_EQ(RgbFromPixel(0x0000, kRgb565), 0x000000u);
  EXPECT_EQ(PixelFromRgb(0x112233, kBgr888), 0x332211u);
  EXPECT_EQ(RgbFromPixel(0x332211, kBgr888), 0x112233u);
}

}  // namespace
