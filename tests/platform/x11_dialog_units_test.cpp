/*
 * Checks the conversion of a dialog template's units into pixels. The base units come from a font:
 * the average letter width, rounded, and the height. A horizontal unit is a quarter of the base
 * width and a vertical one an eighth of the base height.
 */
#include <gtest/gtest.h>

#include "platform/x11/dialog/dialog_units.h"

namespace {

struct BaseCase {
  int alphabet_width;
  int font_height;
  DialogBaseUnits expected;
};

class BaseUnitsTest : public testing::TestWithParam<BaseCase> {};

TEST_P(BaseUnitsTest, AverageOfTheLettersRoundedAndTheHeight) {
  const BaseCase& c = GetParam();
  DialogBaseUnits base = BaseUnitsOf(c.alphabet_width, c.font_height);
  EXPECT_EQ(base.x, c.expected.x);
  EXPECT_EQ(base.y, c.expected.y);
}

// The width covers 52 letters, so 312 / 52 is 6 and 338 / 52 is 6.5. A base of 0 would scale sizes
// down to nothing, hence the floor of 1.
INSTANTIATE_TEST_SUITE_P(Fonts, BaseUnitsTest,
                         testing::Values(BaseCase{312, 13, {6, 13}},  // exactly 6
                                         BaseCase{337, 13, {6, 13}},  // 6.48 rounds down
                                         BaseCase{338, 16, {7, 16}},  // 6.5 rounds up
                                         BaseCase{0, 0, {1, 1}}));    // never below 1

TEST(DialogUnitsTest, QuarterCharactersAcrossEighthsDown) {
  DialogBaseUnits base{7, 13};
  PixelBox box = UnitsToPixels(165, 11, 50, 17, base);
  // Division drops the remainder: 1155 / 4 gives 288.
  EXPECT_EQ(box.x, 165 * 7 / 4);
  EXPECT_EQ(box.y, 11 * 13 / 8);
  EXPECT_EQ(box.width, 50 * 7 / 4);
  EXPECT_EQ(box.height, 17 * 13 / 8);
}

// The proportions of a layout survive the scaling: a control at the
// right edge of the template stays at the right edge of the window.
TEST(DialogUnitsTest, EdgesStayTogether) {
  DialogBaseUnits base{6, 13};
  // 4 units give 6 pixels, 247 give 370 and 251 give 376, so the dropped fractions open no gap.
  EXPECT_EQ(HorizontalPixels(4, base) + HorizontalPixels(247, base), HorizontalPixels(251, base));
  EXPECT_EQ(VerticalPixels(0, base), 0);
  EXPECT_EQ(VerticalPixels(8, base), base.y);
  EXPECT_EQ(HorizontalPixels(4, base), base.x);
}

TEST(DialogUnitsTest, BoxContainsItsInsideOnly) {
  PixelBox box{10, 20, 5, 4};
  EXPECT_TRUE(box.Contains(10, 20));
  // Right and bottom edges are exclusive: x runs from 10 to 14, y from 20 to 23.
  EXPECT_TRUE(box.Contains(14, 23));
  EXPECT_FALSE(box.Contains(15, 23));
  EXPECT_FALSE(box.Contains(14, 24));
  EXPECT_FALSE(box.Contains(9, 20));
}

}  // namespace
