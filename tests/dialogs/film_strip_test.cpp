// The film-strip scene's arithmetic: the strip's phase, the holes clipped to
// the film at each phase, the places in the dialog and a tick's rectangles.
#include "dialogs/film_strip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the pieces in the order they are reported. A piece is the first row taken from the
// hole, its row on the film and its height; the defaults are holes of 5 rows on a film of 70.
std::vector<HolePiece> Pieces(int32_t phase, int32_t hole_height = 5, int32_t film_height = 70) {
  std::vector<HolePiece> pieces;
  ForEachHolePiece(phase, hole_height, film_height,
                   [&pieces](const HolePiece& piece) { pieces.push_back(piece); });
  return pieces;
}

// Whole holes from `first` to `last`, 10 rows apart.
std::vector<HolePiece> Whole(int32_t first, int32_t last) {
  std::vector<HolePiece> pieces;
  for (int32_t y = first; y <= last; y += 10) pieces.push_back({0, y, 5});
  return pieces;
}

// Takes the top pieces by value because it appends the others to that copy.
std::vector<HolePiece> Joined(std::vector<HolePiece> top, const std::vector<HolePiece>& middle,
                              const std::vector<HolePiece>& bottom) {
  top.insert(top.end(), middle.begin(), middle.end());
  top.insert(top.end(), bottom.begin(), bottom.end());
  return top;
}

TEST(FilmStripTest, ThePhaseRunsDownByTwoAndWrapsToEight) {
  // 0 - 2 wraps to 8 because the holes repeat every 10 rows.
  const int32_t phases[] = {0, 8, 6, 4, 2, 0};
  for (int i = 0; i + 1 < 6; ++i) EXPECT_EQ(NextStripOffset(phases[i]), phases[i + 1]);
}

// At phase 8 the hole above starts at -2: it loses 2 rows and shows 3 at row 0, while the one at
// 68 has 2 rows left before 70. At phase 4 the hole above covers -6 to -2 and is gone, and the
// last, 64 to 68, is whole.
TEST(FilmStripTest, HolesOfEachPhaseAreClippedToTheFilm) {
  EXPECT_EQ(Pieces(0), Whole(0, 60));
  EXPECT_EQ(Pieces(8), Joined({{2, 0, 3}}, Whole(8, 58), {{0, 68, 2}}));
  EXPECT_EQ(Pieces(6), Joined({{4, 0, 1}}, Whole(6, 56), {{0, 66, 4}}));
  EXPECT_EQ(Pieces(4), Whole(4, 64));
  EXPECT_EQ(Pieces(2), Whole(2, 62));
}

TEST(FilmStripTest, AHoleOutsideTheFilmGivesNothing) {
  HolePiece piece{};
  // A hole from -5 ends just above row 0, and one at 70 starts just past the film. At -4 and at 69
  // a single row remains.
  EXPECT_FALSE(ClipHole(-5, 5, 70, &piece));
  EXPECT_FALSE(ClipHole(70, 5, 70, &piece));
  EXPECT_TRUE(ClipHole(-4, 5, 70, &piece));
  EXPECT_TRUE(ClipHole(69, 5, 70, &piece));
  EXPECT_EQ(piece, (HolePiece{0, 69, 1}));
}

TEST(FilmStripTest, UnitsBecomePixelsWithTheProductFirst) {
  // Dividing first would make 383 / 255 equal 1 and give 192 instead of 288.
  EXPECT_EQ(UnitsToPixels(scene_x_units, 383, about_width_units), 288);  // 73536 / 255
  EXPECT_EQ(UnitsToPixels(scene_y_units, 314, about_height_units), 133);
  EXPECT_EQ(UnitsToPixels(logo_top_units, 314, about_height_units), 13);
  EXPECT_EQ(UnitsToPixels(scene_x_units, 255, about_width_units), 192);
  EXPECT_EQ(UnitsToPixels(1, 254, about_width_units), 0);
}

TEST(FilmStripTest, TheLogoIsCentredUnlessItIsWider) {
  // (383 - 315) / 2 = 34. One spare pixel halves to 0, and a logo wider than the window starts at
  // 0 as well.
  EXPECT_EQ(LogoLeft(383, 315), 34);
  EXPECT_EQ(LogoLeft(315, 315), 0);
  EXPECT_EQ(LogoLeft(316, 315), 0);
  EXPECT_EQ(LogoLeft(314, 315), 0);
}

TEST(FilmStripTest, ATickRepaintsTheCatAndTheTwoHoleColumns) {
  // The scene is at 288, 133, with a cat of 50 by 50 and holes 7 wide on a film of 70 rows. The
  // cat is centred on the film at 288 + 13 and 133 + 10; the columns start 2 and 67 pixels in and
  // run the film's full height.
  const std::array<RECT, 3> rects = SceneRepaintRects({288, 133, 50, 50, 7, 70});
  const RECT expected[3] = {{301, 143, 351, 193}, {290, 133, 297, 203}, {355, 133, 362, 203}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rects[i].left, expected[i].left) << i;
    EXPECT_EQ(rects[i].top, expected[i].top) << i;
    EXPECT_EQ(rects[i].right, expected[i].right) << i;
    EXPECT_EQ(rects[i].bottom, expected[i].bottom) << i;
  }
}

}  // namespace
