// Composing the previews' pictures: which cell an image number shows and
// how, drawing a cell over a backdrop, the digit font, the contact sheet's
// grid, and the pace of GIF frames.
#include <gtest/gtest.h>

#include "lab/preview_contact_sheet.h"
#include "lab/preview_digits.h"
#include "lab/preview_gif.h"
#include "lab/preview_sheet.h"

namespace {

TEST(PreviewImages, ANegativeNumberTurnsTheFacing) {
  struct Case {
    int32_t number, facing, cell;
    bool mirrored;
  };
  for (const Case& c : {Case{7, 0, 6, false}, Case{7, 1, 6, true}, Case{-7, 0, 6, true},
                        Case{-7, 1, 6, false}, Case{1, 0, 0, false}, Case{-170, 1, 169, false}}) {
    ShownImage shown = ImageOnShow(c.number, c.facing);
    EXPECT_EQ(shown.cell, c.cell) << c.number << " facing " << c.facing;
    EXPECT_EQ(shown.mirrored, c.mirrored) << c.number << " facing " << c.facing;
  }
}

// A sheet of two rows of three cells; cell 4 (row 1, column 1) holds one
// red pixel at (2, 1) on cyan.
SpriteSheet SmallSheet() {
  SpriteSheet sheet{MakePicture(3 * kCellSize, 2 * kCellSize, kSheetKey), 3};
  SetPixel(sheet.picture, kCellSize + 2, kCellSize + 1, 0xFF0000);
  return sheet;
}

TEST(PreviewImages, DrawsACellEnlargedOverWhatIsBehind) {
  Picture target = MakePicture(120, 120, 0x123456);
  DrawImage(target, SmallSheet(), {4, false}, 10, 20, 2);
  for (int32_t y = 0; y < 120; ++y) {
    for (int32_t x = 0; x < 120; ++x) {
      bool red = x >= 14 && x < 16 && y >= 22 && y < 24;
      ASSERT_EQ(PixelAt(target, x, y), red ? 0xFF0000u : 0x123456u) << x << "," << y;
    }
  }
}

TEST(PreviewImages, MirroringFlipsTheCellLeftToRight) {
  Picture target = MakePicture(kCellSize, kCellSize, 0);
  DrawImage(target, SmallSheet(), {4, true}, 0, 0, 1);
  EXPECT_EQ(PixelAt(target, kCellSize - 1 - 2, 1), 0xFF0000u);
  EXPECT_EQ(PixelAt(target, 2, 1), 0u);
}

TEST(PreviewImages, WhatFallsOffTheTargetIsCut) {
  Picture target = MakePicture(4, 4, 0);
  DrawImage(target, SmallSheet(), {4, false}, -1, 2, 1);  // the pixel lands on (1, 3)
  DrawImage(target, SmallSheet(), {4, false}, 40, -40, 1);
  Picture expected = MakePicture(4, 4, 0);
  SetPixel(expected, 1, 3, 0xFF0000);
  EXPECT_EQ(target.pixels, expected.pixels);
}

TEST(PreviewDigits, DrawsTheDigitsSideBySide) {
  EXPECT_EQ(NumberWidth(7, 1), 3);
  EXPECT_EQ(NumberWidth(170, 2), 22);
  Picture picture = MakePicture(7, 5, 0);
  DrawNumber(picture, 0, 0, 17, 1, 1);
  const char* rows[] = {".#..###", "##....#", ".#...#.", ".#...#.", "###..#."};
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 7; ++x) {
      EXPECT_EQ(PixelAt(picture, x, y), rows[y][x] == '#' ? 1u : 0u) << x << "," << y;
    }
  }
}

TEST(PreviewContactSheet, TheGridLeavesRoomForTheNumbers) {
  struct Case {
    int32_t scale, width, height;
    PicturePoint first, eleventh, last;
  };
  // Scale 1: 1-pixel lines, 7-pixel bands; scale 4: 2-pixel lines, 14-pixel bands.
  for (const Case& c : {Case{1, 511, 987, {1, 8}, {1, 66}, {460, 936}},
                        Case{4, 2022, 3674, {2, 16}, {2, 232}, {1820, 3472}}}) {
    ContactSheetLayout layout = LayOutContactSheet(c.scale);
    EXPECT_EQ(layout.width, c.width) << c.scale;
    EXPECT_EQ(layout.height, c.height) << c.scale;
    for (auto [image, point] : {std::pair{1, c.first}, {11, c.eleventh}, {170, c.last}}) {
      EXPECT_EQ(ImageCorner(layout, image).x, point.x) << c.scale << " image " << image;
      EXPECT_EQ(ImageCorner(layout, image).y, point.y) << c.scale << " image " << image;
    }
  }
}

TEST(PreviewGif, FrameDelaysKeepTheRealPace) {
  struct Case {
    int32_t period_ms;
    std::vector<int32_t> delays;
  };
  for (const Case& c : {Case{150, {15, 15, 15}}, Case{225, {23, 22, 23, 22}},
                        Case{101, {10, 10, 10, 10, 11}}, Case{4, {0, 1, 0, 1, 0}}}) {
    int32_t total = 0;
    for (size_t k = 0; k < c.delays.size(); ++k) {
      EXPECT_EQ(FrameDelay(static_cast<int32_t>(k), c.period_ms), c.delays[k])
          << c.period_ms << " frame " << k;
      total += FrameDelay(static_cast<int32_t>(k), c.period_ms);
    }
    // However the frames round, the run ends on time (to the nearest hundredth).
    EXPECT_EQ(total, (static_cast<int32_t>(c.delays.size()) * c.period_ms + 5) / 10);
  }
}

}  // namespace
