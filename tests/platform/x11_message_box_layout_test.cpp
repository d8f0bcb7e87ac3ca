/*
 * Checks where a message box puts its icon, text and button, and where the box itself goes on a
 * monitor. The layout works from measured text sizes alone, so no font or display is needed. Most
 * checks compare parts with each other instead of fixing the paddings, which may then change
 * freely.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/x11/message_box_layout.h"

namespace {

// Far edges may touch the limits, since x + width is the first pixel past the rectangle.
bool Inside(const BoxRect& inner, int width, int height) {
  return inner.x >= 0 && inner.y >= 0 && inner.x + inner.width <= width &&
         inner.y + inner.height <= height;
}

TEST(X11MessageBoxLayout, IconAndTextSitAboveTheButtonBand) {
  // In order: text width, number of lines, line height, button label width, and whether there is
  // an icon.
  BoxLayout box = LayoutMessageBox({300, 2, 18, 20, true});
  EXPECT_EQ(box.icon.width, kBoxIconSize);
  EXPECT_GT(box.text.x, box.icon.x + box.icon.width) << "text right of the icon";
  // Two lines of 18 pixels.
  EXPECT_EQ(box.text.height, 36);
  EXPECT_LE(box.text.y + box.text.height, box.band_top);
  EXPECT_LE(box.icon.y + box.icon.height, box.band_top);
  EXPECT_GT(box.button.y, box.band_top);
  EXPECT_LT(box.button.y + box.button.height, box.height);
  EXPECT_GT(box.width, box.text.x + box.text.width) << "padding right of the text";
  EXPECT_TRUE(Inside(box.button, box.width, box.height));
  EXPECT_GT(box.button.x, box.width / 2) << "OK sits at the right";
}

TEST(X11MessageBoxLayout, OneShortLineIsCentredOnTheIcon) {
  BoxLayout box = LayoutMessageBox({60, 1, 18, 20, true});
  // Centres are compared, as the text's top lies lower than the icon's when the line is the
  // shorter.
  EXPECT_EQ(box.text.y + box.text.height / 2, box.icon.y + box.icon.height / 2);
  EXPECT_GE(box.width, 240) << "a short text still gives a box of some width";
}

TEST(X11MessageBoxLayout, WithoutIconTheTextStartsAtThePadding) {
  BoxLayout with = LayoutMessageBox({200, 3, 18, 20, true});
  BoxLayout without = LayoutMessageBox({200, 3, 18, 20, false});
  EXPECT_EQ(without.icon.width, 0);
  EXPECT_LT(without.text.x, with.text.x);
  EXPECT_LT(without.width, with.width);
}

TEST(X11MessageBoxLayout, AWideLabelWidensTheButton) {
  BoxLayout narrow = LayoutMessageBox({200, 1, 18, 20, true});
  BoxLayout wide = LayoutMessageBox({200, 1, 18, 120, true});
  EXPECT_GT(wide.button.width, narrow.button.width);
  EXPECT_TRUE(Inside(wide.button, wide.width, wide.height));
}

// The borders of one pixel stay one pixel: all else doubles at 192 dpi.
TEST(X11MessageBoxLayout, AtTwiceTheDpiTheWholeBoxDoubles) {
  const BoxLayout usual = LayoutMessageBox({300, 2, 18, 20, true});
  // The measured sizes are doubled by hand, the line count is not, and 192 scales the rest.
  const BoxLayout dense = LayoutMessageBox({600, 2, 36, 40, true, 192});
  EXPECT_EQ(dense.icon.width, 2 * kBoxIconSize);
  EXPECT_EQ(BoxIconSize(192), 64);
  for (const auto& [a, b] : {std::pair{usual.icon, dense.icon}, std::pair{usual.text, dense.text},
                             std::pair{usual.button, dense.button}}) {
    EXPECT_EQ(b.x, 2 * a.x);
    EXPECT_EQ(b.y, 2 * a.y);
    EXPECT_EQ(b.width, 2 * a.width);
    EXPECT_EQ(b.height, 2 * a.height);
  }
  EXPECT_EQ(dense.width, 2 * usual.width);
  EXPECT_EQ(dense.height, 2 * usual.height);
}

TEST(X11MessageBoxLayout, BoxesAreCentredInTheWorkArea) {
  int x = 0, y = 0;
  CentreInArea(300, 120, {0, 0, 1024, 768}, x, y);
  // (1024 - 300) / 2 = 362 and (768 - 120) / 2 = 324.
  EXPECT_EQ(x, 362);
  EXPECT_EQ(y, 324);
  // Centring 2000 in 1024 would give -488, so a box too large starts at the area's corner.
  CentreInArea(2000, 900, {0, 0, 1024, 768}, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // A second monitor right of the first, a panel along its top.
  CentreInArea(300, 120, {1024, 32, 1664, 480}, x, y);
  // The area is 640 by 448: 1024 + (640 - 300) / 2 = 1194 and 32 + (448 - 120) / 2 = 196.
  EXPECT_EQ(x, 1194);
  EXPECT_EQ(y, 196);
  CentreInArea(700, 500, {1024, 32, 1664, 480}, x, y);
  EXPECT_EQ(x, 1024);
  EXPECT_EQ(y, 32);
}

}  // namespace
