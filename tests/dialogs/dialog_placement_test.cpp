// Where a dialog opens beside the cat.
#include "dialogs/dialog_placement.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kScreen = {0, 0, 1024, 768};

RECT CatAt(LONG x, LONG y) { return {x, y, x + 50, y + 50}; }

// One placement: the cat's rectangle, the dialog's size and the work area go in, and x and y are
// the expected top-left corner.
struct PlaceCase {
  const char* name;
  RECT cat;
  int width, height;
  RECT work;
  LONG x, y;
};

TEST(DialogPlacement, BesideTheCatOnTheFirstSideWhereItFits) {
  // The expected numbers come from a gap of 8 pixels and 32 rows for a title bar. Right of the cat
  // at 100: 100 + 50 + 8 = 158. Left of the cat at 974: 974 - 350 - 8 = 616. Below the cat at 0:
  // 50 + 32 + 8 = 90, with x pulled back from 487 to 1024 - 600 = 424.
  const PlaceCase cases[] = {
      {"right of the cat", CatAt(100, 300), 350, 300, kScreen, 158, 300},
      {"left of a cat at the right edge", CatAt(974, 300), 350, 300, kScreen, 616, 300},
      {"a cat in the top-left corner: room for the title bar", CatAt(0, 0), 350, 300, kScreen, 58,
       32},
      {"a cat in the bottom-right corner", CatAt(974, 718), 350, 300, kScreen, 616, 468},
      {"below a cat at the top, too wide for its sides", CatAt(487, 0), 600, 300, kScreen, 424, 90},
      {"above a cat at the bottom, too wide for its sides", CatAt(487, 718), 600, 300, kScreen, 424,
       410},
      {"inside a work area below a panel", CatAt(0, 30), 350, 300, {0, 30, 1024, 768}, 58, 62},
      {"too wide for its sides, too tall for above and below: covering the least", CatAt(487, 359),
       510, 362, kScreen, 514, 359},
      {"nearly as large as the screen: below, kept on it", CatAt(0, 0), 1000, 700, kScreen, 0, 68},
      {"larger than the work area: its top-left corner on it", CatAt(974, 718), 1200, 900, kScreen,
       0, 32},
  };
  for (const PlaceCase& c : cases) {
    const POINT at = PlaceBeside(c.cat, c.width, c.height, c.work);
    EXPECT_EQ(at.x, c.x) << c.name;
    EXPECT_EQ(at.y, c.y) << c.name;
  }
}

// Right and bottom edges are exclusive, so rectangles that only touch do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Wherever the cat stands, a dialog of up to half the screen's width opens
// whole on the screen and clear of the cat, a title bar above it too.
TEST(DialogPlacement, NeverOverTheCatAndAlwaysOnTheScreen) {
  // 479 is the widest that must fit: the cat leaves 1024 - 50 = 974 columns, so one side has at
  // least 487, which is 479 plus the gap of 8.
  for (int width : {350, 479}) {
    // Steps of 17 end at y 714 and x 969; the corner at 974, 718 is in the table above.
    for (LONG y = 0; y <= 718; y += 17) {
      for (LONG x = 0; x <= 974; x += 17) {
        const RECT cat = CatAt(x, y);
        const POINT at = PlaceBeside(cat, width, 362, kScreen);
        const RECT dialog = {at.x, at.y, at.x + width, at.y + 362};
        const RECT with_title_bar = {at.x, at.y - 32, at.x + width, at.y + 362};
        ASSERT_FALSE(Overlap(with_title_bar, cat))
            << "cat at " << x << "," << y << ", width " << width;
        ASSERT_TRUE(dialog.left >= 0 && dialog.top >= 0 && dialog.right <= 1024 &&
                    dialog.bottom <= 768)
            << "cat at " << x << "," << y << ", width " << width;
      }
    }
  }
}

}  // namespace
