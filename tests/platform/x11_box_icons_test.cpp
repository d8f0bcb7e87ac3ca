/*
 * Draws each box icon into a 32 by 32 buffer of 0xRRGGBB values and samples chosen pixels to check
 * its shape and colours. Draw fills the buffer, At picks a pixel by column and row, and Red, Green
 * and Blue split out one channel. Most colours are held to ranges, so a shade can shift a little
 * without failing a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/box_icons.h"

namespace {

constexpr int kSize = 32;
constexpr uint32_t kBackground = 0xFFFFFF;

std::vector<uint32_t> Draw(BoxIcon icon) {
  // The filler differs from the background, so a pixel the drawing skips fails a background check.
  std::vector<uint32_t> pixels(kSize * kSize, 0x123456);
  DrawBoxIcon(icon, kSize, kBackground, pixels);
  return pixels;
}

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * kSize + x]; }
int Red(uint32_t c) { return (c >> 16) & 0xFF; }
int Green(uint32_t c) { return (c >> 8) & 0xFF; }
int Blue(uint32_t c) { return c & 0xFF; }

TEST(X11BoxIcons, TheWarningIsAnAmberTriangleWithADarkMark) {
  std::vector<uint32_t> icon = Draw(BoxIcon::kWarning);
  EXPECT_EQ(At(icon, 0, 0), kBackground);
  EXPECT_EQ(At(icon, 31, 0), kBackground);
  uint32_t fill = At(icon, 10, 25);  // inside the triangle, beside the mark
  EXPECT_GT(Red(fill), 200);
  EXPECT_GT(Green(fill), 150);
  EXPECT_LT(Blue(fill), 100);
  uint32_t mark = At(icon, 16, 15);  // the bar of the "!"
  EXPECT_LT(Red(mark), 80);
  EXPECT_LT(Green(mark), 80);
}

TEST(X11BoxIcons, TheErrorIsARedDiscWithAWhiteCross) {
  std::vector<uint32_t> icon = Draw(BoxIcon::kError);
  EXPECT_EQ(At(icon, 0, 0), kBackground);
  EXPECT_EQ(At(icon, 31, 31), kBackground);
  uint32_t disc = At(icon, 16, 5);  // above the cross
  EXPECT_GT(Red(disc), 150);
  EXPECT_LT(Green(disc), 90);
  EXPECT_EQ(At(icon, 16, 16), 0xFFFFFFu) << "the cross meets in the middle";
}

TEST(X11BoxIcons, EdgesAreBlendedNotJagged) {
  std::vector<uint32_t> icon = Draw(BoxIcon::kError);
  int blended = 0;
  for (uint32_t c : icon) {
    // A rim pixel mixes red with white: red stays above green while green climbs past 120.
    if (c != kBackground && c != 0xFFFFFF && Red(c) > Green(c) && Green(c) > 120) ++blended;
  }
  EXPECT_GT(blended, 10) << "pixels between the disc and the background";
}

TEST(X11BoxIcons, NoIconLeavesTheBackgroundAndATooSmallBufferIsUntouched) {
  for (uint32_t c : Draw(BoxIcon::kNone)) ASSERT_EQ(c, kBackground);
  // Ten pixels cannot hold the 32 by 32 icon, so nothing at all may be drawn.
  std::vector<uint32_t> small(10, 7);
  DrawBoxIcon(BoxIcon::kWarning, kSize, kBackground, small);
  for (uint32_t c : small) EXPECT_EQ(c, 7u);
}

}  // namespace
