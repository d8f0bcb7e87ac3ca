// The committed artwork: every picture has the size, depth, palette and
// storage the program relies on, the sheet and its mask agree cell by cell,
// and the generator still draws exactly these bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/dib_file.h"
#include "platform/gdi/icon_file.h"

namespace {

constexpr uint32_t kCyan = 0x00ffff;
// Images are numbered from 1 in these tests, so image 1 is the top left cell and image 170 the
// last cell of row 17.
constexpr int kCell = 50, kColumns = 10, kImages = 170;
const char* const kFiles[] = {"cat_sheet.bmp",  "cat_mask.bmp",      "logo.bmp",
                              "film_frame.bmp", "sprocket_hole.bmp", "photo.bmp",
                              "tazu.ico",       "cat_cursor.cur",    "paw_cursor.cur"};

// A file that cannot be opened reads as empty, so it shows up as a failed decode or comparison.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Committed(const char* name) {
  return ReadBytes(std::filesystem::path(TAZU_GENERATED_DIR) / name);
}

// A function that returns a value cannot use ASSERT, so a failed read is recorded and the test
// goes on with whatever picture it got.
DibPicture Picture(const char* name) {
  DibPicture picture;
  EXPECT_EQ(ReadDib(Committed(name), picture), 1) << name;
  return picture;
}

// biCompression of a .bmp file: 0 plain, 2 4-bit run-length.
uint32_t Compression(const std::vector<uint8_t>& bytes) {
  // The field is four bytes at offset 30, lowest byte first. Data too short to hold it gives ~0,
  // which matches none of the expected values.
  return bytes.size() < 34 ? ~0u : bytes[30] | bytes[31] << 8 | bytes[32] << 16 | bytes[33] << 24;
}

uint32_t At(const DibPicture& p, int x, int y) {
  return p.colors[static_cast<size_t>(y) * p.width + x];
}

// The bounds start inside out, so that the first opaque pixel sets all four. A cell without one
// keeps them and has a width of -1 - 50 + 1 = -50, which fails any minimum.
struct CellStats {
  int opaque = 0;
  int left = kCell, right = -1, top = kCell, bottom = -1;
};

// Measures the pixels of one cell that are not cyan, in coordinates relative to that cell. Image
// 12 gives 11 % 10 = 1 and 11 / 10 = 1, so its cell starts at (50, 50).
CellStats Stats(const DibPicture& sheet, int image) {
  CellStats s;
  int ox = (image - 1) % kColumns * kCell, oy = (image - 1) / kColumns * kCell;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (At(sheet, ox + x, oy + y) == kCyan) continue;
      ++s.opaque;
      s.left = std::min(s.left, x), s.right = std::max(s.right, x);
      s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
    }
  }
  return s;
}

TEST(ArtworkTest, ColourSheetIsA16ColourRunLengthGridOnCyan) {
  std::vector<uint8_t> bytes = Committed("cat_sheet.bmp");
  DibPicture sheet = Picture("cat_sheet.bmp");
  EXPECT_EQ(Compression(bytes), 2u);
  ASSERT_EQ(sheet.width, 500);
  ASSERT_EQ(sheet.height, 850);
  EXPECT_EQ(sheet.bits_per_pixel, 4);
  ASSERT_EQ(sheet.palette.size(), 16u);
  EXPECT_EQ(sheet.palette[15], kCyan);
  // A second cyan entry would make pixels of the cat vanish with the background.
  for (int i = 0; i < 15; ++i) EXPECT_NE(sheet.palette[i], kCyan) << "entry " << i;
  // The background is entry 15 and nothing else is cyan.
  for (size_t i = 0; i < sheet.indices.size(); ++i) {
    // Comparing the two conditions checks both directions at once: entry 15 is cyan, and cyan is
    // entry 15.
    ASSERT_EQ(sheet.indices[i] == 15, sheet.colors[i] == kCyan) << "pixel " << i;
  }
}

TEST(ArtworkTest, MaskIsWhiteExactlyWhereTheSheetIsNotCyan) {
  DibPicture sheet = Picture("cat_sheet.bmp");
  DibPicture mask = Picture("cat_mask.bmp");
  EXPECT_EQ(Compression(Committed("cat_mask.bmp")), 0u);
  ASSERT_EQ(mask.width, sheet.width);
  ASSERT_EQ(mask.height, sheet.height);
  EXPECT_EQ(mask.bits_per_pixel, 1);
  ASSERT_EQ(mask.palette, (std::vector<uint32_t>{0x000000, 0xffffff}));
  // Mismatches are counted per cell, so a bad cell gives one message with its image number instead
  // of up to 2500.
  for (int image = 1; image <= kImages; ++image) {
    int ox = (image - 1) % kColumns * kCell, oy = (image - 1) / kColumns * kCell;
    int mismatches = 0;
    for (int y = oy; y < oy + kCell; ++y) {
      for (int x = ox; x < ox + kCell; ++x) {
        // Adds one when mask and sheet disagree, whether the mask is white over background or
        // black over the cat.
        mismatches += (At(mask, x, y) == 0xffffff) != (At(sheet, x, y) != kCyan);
      }
    }
    EXPECT_EQ(mismatches, 0) << "image " << image;
  }
}

TEST(ArtworkTest, EveryCellHoldsACatOfSensibleSize) {
  DibPicture sheet = Picture("cat_sheet.bmp");
  ASSERT_EQ(sheet.width, 500);
  for (int image = 1; image <= kImages; ++image) {
    CellStats s = Stats(sheet, image);
    // A cell has 2500 pixels, so the cat must cover between 24 and 76 percent of it. This catches
    // an empty cell as well as one that is filled almost solid.
    EXPECT_GE(s.opaque, 600) << "image " << image;
    EXPECT_LE(s.opaque, 1900) << "image " << image;
    EXPECT_GE(s.right - s.left + 1, 18) << "image " << image;
    EXPECT_GE(s.bottom - s.top + 1, 18) << "image " << image;
  }
  // A standing cat seen from the side fills most of the cell's width.
  CellStats standing = Stats(sheet, 1);
  // Image 1 has to meet a stricter width than the 18 columns asked of the others.
  EXPECT_GE(standing.right - standing.left + 1, 40);
}

TEST(ArtworkTest, RestingPosesShareOneGroundRow) {
  // Standing, sitting and lying, side and front, and the frames of an action
  // with a paw down: a change between them never makes the cat hop.
  DibPicture sheet = Picture("cat_sheet.bmp");
  ASSERT_EQ(sheet.width, 500);
  // Image 1 sets the row that the listed poses must share. Row 48 is also the lowest that still
  // leaves an empty row under the cat.
  int ground = Stats(sheet, 1).bottom;
  EXPECT_EQ(ground, 48);
  for (int image : {2,  3,  4,  5,  6,   7,   8,   9,   10,  12,  13,  14,  19,  24,
                    54, 55, 61, 62, 118, 124, 126, 127, 143, 144, 145, 146, 165, 166}) {
    EXPECT_EQ(Stats(sheet, image).bottom, ground) << "image " << image;
  }
  // The startled hop leaves the ground.
  EXPECT_LT(Stats(sheet, 125).bottom, ground);
}

TEST(ArtworkTest, EveryCatKeepsAPixelOfAirInsideItsCell) {
  // A cat touching the cell's edge looks cut off, a muzzle flattened.
  DibPicture sheet = Picture("cat_sheet.bmp");
  ASSERT_EQ(sheet.width, 500);
  // With cells of 50 pixels the cat must stay within columns and rows 1 to 48.
  for (int image = 1; image <= kImages; ++image) {
    CellStats s = Stats(sheet, image);
    EXPECT_GE(s.left, 1) << "image " << image;
    EXPECT_LE(s.right, kCell - 2) << "image " << image;
    EXPECT_GE(s.top, 1) << "image " << image;
    EXPECT_LE(s.bottom, kCell - 2) << "image " << image;
  }
}

TEST(ArtworkTest, FramesThatMoveOnlyATailOrAPawKeepTheBodyInPlace) {
  // Tail flicks, the startle and its hop, the paws of a cat on its back: the
  // front of the cat stays where it was, or the action jumps every frame.
  DibPicture sheet = Picture("cat_sheet.bmp");
  ASSERT_EQ(sheet.width, 500);
  // Each family lists images whose leftmost column must agree, the first one being the reference.
  // The other three sides are free to change, since a tail or a paw may move there.
  const std::vector<int> families[] = {{4, 54, 55}, {124, 125}, {126, 127}, {145, 146}};
  for (const std::vector<int>& family : families) {
    int left = Stats(sheet, family[0]).left;
    for (int image : family) EXPECT_EQ(Stats(sheet, image).left, left) << "image " << image;
  }
}

TEST(ArtworkTest, FilmFrameIsABlackStripWithWhiteWindows) {
  EXPECT_EQ(Compression(Committed("film_frame.bmp")), 2u);
  DibPicture film = Picture("film_frame.bmp");
  ASSERT_EQ(film.width, 76);
  ASSERT_EQ(film.height, 70);
  EXPECT_EQ(film.bits_per_pixel, 4);
  EXPECT_EQ(film.palette.size(), 16u);
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 76; ++x) {
      // White are columns 11 to 64, in a main window of rows 8 to 62 and in two strips of three
      // rows at the top and bottom edges. Black bars of five and four rows separate them.
      bool window = x >= 11 && x <= 64 && ((y >= 8 && y <= 62) || y <= 2 || y >= 67);
      ASSERT_EQ(At(film, x, y), window ? 0xffffffu : 0x000000u) << x << "," << y;
    }
  }
}

TEST(ArtworkTest, SprocketHoleIsWhiteWithGreyCorners) {
  DibPicture hole = Picture("sprocket_hole.bmp");
  ASSERT_EQ(hole.width, 7);
  ASSERT_EQ(hole.height, 5);
  EXPECT_EQ(hole.bits_per_pixel, 4);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // Only the four outermost pixels are grey; the other 31 of the 35 are white.
      bool corner = (x == 0 || x == 6) && (y == 0 || y == 4);
      EXPECT_EQ(At(hole, x, y), corner ? 0x808080u : 0xffffffu) << x << "," << y;
    }
  }
}

TEST(ArtworkTest, LogoIsLetteringOnSeeThroughBlack) {
  DibPicture logo = Picture("logo.bmp");
  ASSERT_EQ(logo.width, 315);
  ASSERT_EQ(logo.height, 137);
  EXPECT_EQ(logo.bits_per_pixel, 8);
  EXPECT_EQ(logo.palette.size(), 256u);
  // The picture has 315 * 137 = 43155 pixels, so more than 10788 must be black and more than 8631
  // must not be.
  size_t black = std::count(logo.colors.begin(), logo.colors.end(), 0x000000u);
  EXPECT_GT(black, logo.colors.size() / 4);                       // background round the letters
  EXPECT_GT(logo.colors.size() - black, logo.colors.size() / 5);  // the letters
  // Nothing of the lettering is pure black: only entry 0 is.
  for (size_t i = 0; i < logo.indices.size(); ++i) {
    // Black is the see-through colour, so a second black entry used in the lettering would punch
    // holes in it.
    ASSERT_EQ(logo.indices[i] == 0, logo.colors[i] == 0x000000u) << "pixel " << i;
  }
}

TEST(ArtworkTest, PhotographIsA24BitPortrait) {
  DibPicture photo = Picture("photo.bmp");
  EXPECT_EQ(photo.width, 125);
  EXPECT_EQ(photo.height, 151);
  EXPECT_EQ(photo.bits_per_pixel, 24);
}

TEST(ArtworkTest, IconHoldsThree256ColourFaces) {
  std::vector<IconImage> images;
  ASSERT_EQ(ReadIconFile(Committed("tazu.ico"), images), 1);
  ASSERT_EQ(images.size(), 3u);
  // The images are compared by position, so their order in the file matters as well as their
  // sizes.
  const int sides[] = {16, 32, 48};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(images[i].width, sides[i]);
    EXPECT_EQ(images[i].height, sides[i]);
    EXPECT_EQ(images[i].bits_per_pixel, 8);
    EXPECT_EQ(images[i].palette.size(), 256u);
    // A 0 in the AND mask marks a pixel where the icon covers what is behind it. The 48 by 48 face
    // needs more than 768 of these.
    size_t shown = std::count(images[i].and_mask.begin(), images[i].and_mask.end(), 0);
    EXPECT_GT(shown, images[i].and_mask.size() / 3) << "the face fills the icon";
  }
}

TEST(ArtworkTest, CursorsAre32By32WithTheirHotSpotInTheMiddle) {
  for (const char* name : {"cat_cursor.cur", "paw_cursor.cur"}) {
    CursorImage cursor;
    ASSERT_EQ(ReadCursorFile(Committed(name), cursor), 1) << name;
    EXPECT_EQ(cursor.hot_x, 15) << name;
    EXPECT_EQ(cursor.hot_y, 15) << name;
    // The size is asserted first because the next check indexes the mask directly, at 15 * 32 + 15
    // = 495.
    ASSERT_EQ(cursor.and_mask.size(), 32u * 32u);
    EXPECT_EQ(cursor.and_mask[15 * 32 + 15], 0) << name << ": the hot spot is on the picture";
  }
}

// Runs the generator into an empty place and compares its output byte by byte, so that a change to
// the generator or to a committed picture cannot go in without the other.
TEST(ArtworkTest, GeneratorDrawsExactlyTheCommittedFiles) {
  // The process id in the name keeps test runs that overlap in time out of each other's files.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tazu-artwork-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Both paths are quoted because the shell would split them at a space.
  std::string command = std::string("\"") + TAZU_ARTWORK_TOOL + "\" \"" + dir.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name : kFiles) {
    // Comparing inside EXPECT_TRUE keeps the bytes out of the message, which then shows just the
    // file name and what to run.
    EXPECT_TRUE(ReadBytes(dir / name) == Committed(name))
        << name << " differs: run scripts/generate-artwork.sh and commit the result";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
