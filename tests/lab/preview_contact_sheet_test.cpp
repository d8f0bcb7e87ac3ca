// The contact-sheet command end to end: the PNG it writes, decoded with
// libpng, and its usage errors.
#include "lab/preview_contact_sheet.h"

#include <gtest/gtest.h>

#include "lab/preview_digits.h"
#include "lab/preview_test_files.h"
#include "platform/resources/resource_table.h"

namespace {

// Each test writes a sheet to a temporary file, runs the command through this wrapper, and reads
// the PNG back to compare single pixels or whole cells. The expected places come from
// LayOutContactSheet and ImageCorner with the scale the command was given, so the picture is
// checked against the layout code, not against fixed numbers. Pixels are looked up only after the
// run has been checked, since ReadPng answers a file it can't read with an empty picture. The
// usage tests look at the exit code and the error text instead.
PreviewRun ContactSheet(const std::vector<std::string>& args) {
  return RunPreview(RunContactSheet, args);
}

TEST(PreviewContactSheetFile, ShowsEveryImageInItsCellUnderItsNumber) {
  std::string sheet = WriteTestSheet("contact.bmp");
  std::string out = TempPath("contact.png");
  PreviewRun run = ContactSheet({"--scale", "2", "--sheet", sheet, out});
  ASSERT_EQ(run.exit_code, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  Picture png = ReadPng(out);
  ContactSheetLayout layout = LayOutContactSheet(2);
  // Sizes are asserted first because the loop below looks pixels up by the layout's coordinates,
  // which mean nothing in a picture of another size.
  ASSERT_EQ(png.width, layout.width);
  ASSERT_EQ(png.height, layout.height);
  // The images sit where the grid turns: 1 and 10 are the ends of the first row, 11 opens the
  // second, and 170 is the last cell.
  for (int image : {1, 2, 10, 11, 99, 170}) {
    PicturePoint corner = ImageCorner(layout, image);
    // The block at cell pixel (10, 30) shows enlarged at twice that offset.
    EXPECT_EQ(PixelAt(png, corner.x + 20, corner.y + 60), TestImageColour(image)) << image;
    // At scale 2 cell pixel (10, 30) covers the four pixels from (20, 60) to (21, 61); this is the
    // far corner, so enlarging must fill the whole square.
    EXPECT_EQ(PixelAt(png, corner.x + 21, corner.y + 61), TestImageColour(image)) << image;
    // The cyan right half shows as the backdrop.
    EXPECT_EQ(PixelAt(png, corner.x + 80, corner.y + 60), kContactBackdrop) << image;
    // The grid line left of the cell and the band above it.
    EXPECT_EQ(PixelAt(png, corner.x - 1, corner.y + 60), kContactGrid) << image;
    // Taken 60 pixels to the right, in the part of the band beyond the number, which is drawn at
    // its left end.
    EXPECT_EQ(PixelAt(png, corner.x + 60, corner.y - 1), kContactBand) << image;
  }
}

TEST(PreviewContactSheetFile, NumbersEachCell) {
  std::string sheet = WriteTestSheet("numbers.bmp");
  std::string out = TempPath("numbers.png");
  ASSERT_EQ(ContactSheet({"--scale", "1", "--sheet", sheet, out}).exit_code, kExitSuccess);
  Picture png = ReadPng(out);
  ContactSheetLayout layout = LayOutContactSheet(1);
  // "1" over image 1 and "170" over image 170, drawn one pixel into the band.
  for (int image : {1, 170}) {
    PicturePoint corner = ImageCorner(layout, image);
    // The patch is the full 7-pixel band and 16 pixels wide. "170" takes 11 columns, from 1 to 11,
    // so the last four must be bare band and a stray extra digit would show.
    Picture expected = MakePicture(16, 7, kContactBand);
    DrawNumber(expected, 1, 1, image, 1, kContactLabel);
    for (int32_t y = 0; y < 7; ++y) {
      for (int32_t x = 0; x < 16; ++x) {
        // The band lies directly above the cell, so its top row is corner.y - 7.
        ASSERT_EQ(PixelAt(png, corner.x + x, corner.y - 7 + y), PixelAt(expected, x, y))
            << image << " at " << x << "," << y;
      }
    }
  }
}

TEST(PreviewContactSheetFile, WithoutASheetFileDrawsTheBuiltInSheet) {
  std::span<const uint8_t> bytes = FindResourceData(kBitmapResource, 103);
  DibPicture builtin;
  // The built-in bitmap is decoded here without the command, so the loop below compares the PNG
  // with the stored colours themselves.
  ASSERT_EQ(ReadDib(bytes, builtin), 1);
  std::string out = TempPath("builtin.png");
  ASSERT_EQ(ContactSheet({"--scale", "1", out}).exit_code, kExitSuccess);
  Picture png = ReadPng(out);
  ContactSheetLayout layout = LayOutContactSheet(1);
  ASSERT_EQ(png.width, layout.width);
  for (int image : {1, 57, 170}) {
    PicturePoint corner = ImageCorner(layout, image);
    // Images count from 1, ten to a row of 50-pixel cells: image 57 has index 56, so column 6 and
    // row 5, which start at (300, 250).
    int sheet_x = (image - 1) % 10 * 50, sheet_y = (image - 1) / 10 * 50;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        uint32_t stored = builtin.colors[(sheet_y + y) * builtin.width + sheet_x + x];
        // Every pixel of the cell is compared. The key colour stands for see-through, so it must
        // come out as the backdrop, and other colours unchanged.
        ASSERT_EQ(PixelAt(png, corner.x + x, corner.y + y),
                  stored == kSheetKey ? kContactBackdrop : stored)
            << image << " at " << x << "," << y;
      }
    }
  }
}

TEST(PreviewContactSheetFile, TheSameSheetGivesTheSameFile) {
  std::string sheet = WriteTestSheet("same.bmp");
  std::string first = TempPath("same1.png"), second = TempPath("same2.png");
  ASSERT_EQ(ContactSheet({"--sheet", sheet, first}).exit_code, kExitSuccess);
  ASSERT_EQ(ContactSheet({"--sheet", sheet, second}).exit_code, kExitSuccess);
  // Two empty reads would compare equal, so the first file must be shown to hold something.
  ASSERT_FALSE(ReadTextFile(first).empty());
  EXPECT_EQ(ReadTextFile(first), ReadTextFile(second));
  EXPECT_EQ(ReadPng(first).width, LayOutContactSheet(4).width);  // the default scale
}

TEST(PreviewContactSheetFile, ALargerSheetIsAcceptedAndASmallerOneRefused) {
  std::string out = TempPath("sizes.png");
  EXPECT_EQ(ContactSheet({"--sheet", WriteTestSheet("wide.bmp", 550, 900), out}).exit_code,
            kExitSuccess);
  // Its 11 columns are followed: image 12 is the first cell of its second row.
  Picture png = ReadPng(out);
  PicturePoint corner = ImageCorner(LayOutContactSheet(4), 12);
  // At the default scale of 4, cell pixel (10, 30) lands at (40, 120). Cutting the sheet as if it
  // had ten columns would show image 13's block here, which has the next colour in the palette.
  EXPECT_EQ(PixelAt(png, corner.x + 40, corner.y + 120), TestImageColour(12));

  // 500 by 800 gives 10 columns and 16 rows, 160 cells, ten short of the 170 images.
  PreviewRun small = ContactSheet({"--sheet", WriteTestSheet("small.bmp", 500, 800), out});
  EXPECT_EQ(small.exit_code, kExitUsage);
  EXPECT_NE(small.err.find("hold fewer than 170 cells"), std::string::npos) << small.err;
}

TEST(PreviewContactSheetFile, UsageErrorsExitWithTwo) {
  std::string sheet = WriteTestSheet("usage.bmp");
  // The text opens with "BM", the mark of a bitmap file, so a check of those two letters alone
  // would not refuse it.
  std::string not_bmp = WriteTempFile("not.bmp", "BM not really");
  std::string out = TempPath("usage.png");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // An empty err marks a case whose exact wording is not compared; both are files that can't be
  // opened. The scale is tried just outside each end of its range, 0 and 9.
  const Case cases[] = {
      {{}, "tazu-lab: contact-sheet needs OUT.png\n"},
      {{"--sheet", sheet, out, "more"}, "tazu-lab: contact-sheet: unexpected word more\n"},
      {{"--scale", "0", out}, "tazu-lab: --scale: \"0\" is not a whole number from 1 to 8\n"},
      {{"--scale", "9", out}, "tazu-lab: --scale: \"9\" is not a whole number from 1 to 8\n"},
      {{"--scale", "2", "--scale", "2", out}, "tazu-lab: contact-sheet: --scale given twice\n"},
      {{"--sheet"}, "tazu-lab: --sheet needs a value\n"},
      {{"--frames", out}, "tazu-lab: contact-sheet: unknown option --frames\n"},
      {{"--sheet", not_bmp, out},
       "tazu-lab: " + not_bmp + ": not a bitmap file that can be read\n"},
      {{"--sheet", TempPath("missing.bmp"), out}, ""},
      {{"--sheet", sheet, TempPath("no/such/dir.png")}, ""},
  };
  for (const Case& c : cases) {
    PreviewRun run = ContactSheet(c.args);
    EXPECT_EQ(run.exit_code, kExitUsage) << ::testing::PrintToString(c.args);
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
    }
    // This holds for the cases with an empty err too: a failure must say something, whatever the
    // words.
    EXPECT_NE(run.err, "") << ::testing::PrintToString(c.args);
  }
}

}  // namespace
