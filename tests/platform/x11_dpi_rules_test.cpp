// The desktop's dpi from the resource text and the screen's size.
#include <gtest/gtest.h>

#include "platform/x11/dpi_rules.h"

namespace {

TEST(X11DpiRules, XftDpiIsReadFromTheResourceText) {
  // A missing entry and a value that is unreadable, zero, negative or too large all give 0.
  // Fractions round to the nearest: 120.5 gives 121, 96.4 gives 96. Blanks around the name are
  // ignored, but the name itself must match in full.
  const struct {
    const char* resources;
    int dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 120.5\n", 121},
      {"Xft.dpi:96.4", 96},
      {"  Xft.dpi  :  288\n", 288},
      {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},  // the last one counts
      {"", 0},
      {"Xft.antialias:\t1\n", 0},
      {"Xft.dpix:\t192\n", 0},
      {"*dpi:\t192\n", 0},
      {"Xft.dpi:\tlarge\n", 0},
      {"Xft.dpi:\t0\n", 0},
      {"Xft.dpi:\t-96\n", 0},
      {"Xft.dpi:\t99999999999\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DpiFromResources(c.resources), c.dpi) << c.resources;
}

TEST(X11DpiRules, TheScreensSizeGivesTheDpiWhenItIsKnown) {
  // Pixels times 25.4 over millimetres: 1024 * 25.4 / 271 is 95.98, which rounds to 96.
  EXPECT_EQ(DpiFromSize(1024, 271), 96);
  EXPECT_EQ(DpiFromSize(2560, 339), 192);
  EXPECT_EQ(DpiFromSize(3840, 406), 240);
  EXPECT_EQ(DpiFromSize(1024, 0), 0);
  EXPECT_EQ(DpiFromSize(0, 271), 0);
  EXPECT_EQ(DpiFromSize(100000, 1), 0);  // a size no screen has
}

TEST(X11DpiRules, PixelsMeasuredAtNinetySixGrowInProportion) {
  EXPECT_EQ(PixelsAtDpi(13, 96), 13);
  EXPECT_EQ(PixelsAtDpi(13, 192), 26);
  EXPECT_EQ(PixelsAtDpi(13, 144), 20);  // 19.5 rounds up
  EXPECT_EQ(PixelsAtDpi(32, 120), 40);
}

TEST(X11DpiRules, PicturesGrowByWholeFactorsFromOneAndAHalfTimesTheUsual) {
  // The dpi over 96, with halves rounded up: 143 gives 1.49 and so 1, 144 gives 1.5 and so 2. An
  // unknown dpi of 0 still gives 1, so a picture never vanishes.
  const int cases[][2] = {{0, 1}, {96, 1}, {143, 1}, {144, 2}, {239, 2}, {240, 3}, {336, 4}};
  for (const auto& c : cases) EXPECT_EQ(WholeScaleAtDpi(c[0]), c[1]) << c[0] << " dpi";
}

}  // namespace
