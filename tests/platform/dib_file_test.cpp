// .bmp files: tiny files laid out byte by byte, round trips through the
// writer at every depth, and damaged files that must be refused.
#include "platform/gdi/dib_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/le_bytes.h"

namespace {

// Field offsets in a file with the 40-byte header.
constexpr size_t kOffBits = 10;
// The info header follows the 14-byte file header and opens with its own size.
constexpr size_t kHeaderSize = 14;
constexpr size_t kWidth = 18;
constexpr size_t kHeight = 22;
constexpr size_t kPlanes = 26;
constexpr size_t kBitCount = 28;
constexpr size_t kCompression = 30;
constexpr size_t kSizeImage = 34;
constexpr size_t kClrUsed = 46;
// 14 + 40 bytes. A larger info header moves the colour table, so tests that use one shift what
// follows.
constexpr size_t kPalette = 54;

// The values go into the file as they are, which lets a test describe a file that contradicts
// itself. A negative height means the rows are stored top first; compression is 0 for plain rows
// and 2 for 4-bit run-length codes.
struct FileParts {
  int32_t width;
  int32_t height;
  uint16_t bits;
  uint32_t compression;
  std::vector<uint32_t> palette;  // written as blue, green, red, 0
  Bytes pixels;
  // Stated separately from the palette's length; 0 stands for the full table of the depth, two
  // colours at 1 bit.
  uint32_t clr_used;
};

// A file laid out by hand, independent of the writer under test.
Bytes BuildFile(const FileParts& f) {
  // The pixels follow the colour table directly: with three colours they start at 54 + 12 = 66.
  const uint32_t offset = static_cast<uint32_t>(kPalette + 4 * f.palette.size());
  Bytes b = {'B', 'M'};
  Put32(b, static_cast<uint32_t>(offset + f.pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(f.width));
  Put32(b, static_cast<uint32_t>(f.height));
  Put16(b, 1);
  Put16(b, f.bits);
  Put32(b, f.compression);
  Put32(b, static_cast<uint32_t>(f.pixels.size()));
  // The horizontal and vertical resolution, at offsets 38 and 42. The writer under test puts 0
  // there, so the comparison with its output blanks these two fields.
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, f.clr_used);
  Put32(b, 0);
  for (uint32_t c : f.palette) {
    // A colour is 0xRRGGBB in memory and lies in the file from its low byte up: 0x112233 becomes
    // 33 22 11 00.
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(static_cast<uint8_t>(c >> 8));
    b.push_back(static_cast<uint8_t>(c >> 16));
    b.push_back(0);
  }
  b.insert(b.end(), f.pixels.begin(), f.pixels.end());
  return b;
}

// A failed read is noted without stopping the test; the caller then compares an empty picture and
// fails there too.
DibPicture MustRead(const Bytes& bytes) {
  DibPicture p;
  EXPECT_EQ(ReadDib(bytes, p), 1);
  return p;
}

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kCyan = 0x00FFFF;

// --- known files ---

TEST(ReadDib, OneBitBottomUpWithPaddedRows) {
  // 3 by 2; the bottom row (white, black, white) comes first.
  const Bytes file = BuildFile(
      {3, 2, 1, 0, {kBlack, kWhite}, {0xA0, 0xFF, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0x00}, 0});
  // The highest bit is the leftmost pixel: 0xA0 is 101 and 0x40 is 010. Rows are padded to four
  // bytes, and the 0xFF filler of the first one must not turn up as pixels. The indices come out
  // top row first, so the 010 of the second stored row leads.
  const DibPicture p = MustRead(file);
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.bits_per_pixel, 1);
  EXPECT_EQ(p.palette, (std::vector<uint32_t>{kBlack, kWhite}));
  EXPECT_EQ(p.indices, (std::vector<uint8_t>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(p.colors, (std::vector<uint32_t>{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}));
}

TEST(ReadDib, FourBitTopDown) {
  // The negative height keeps the stored order, so 12 30 is the top row 1, 2, 3. The high half of
  // a byte is the left pixel, and the spare low half of the second byte is dropped.
  const Bytes file = BuildFile(
      {3, -2, 4, 0, {kBlack, kRed, kGreen, kBlue}, {0x12, 0x30, 0, 0, 0x03, 0x20, 0, 0}, 4});
  const DibPicture p = MustRead(file);
  // The sign only tells the row order; the picture reports a positive height.
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.indices, (std::vector<uint8_t>{1, 2, 3, 0, 3, 2}));
  EXPECT_EQ(p.colors, (std::vector<uint32_t>{kRed, kGreen, kBlue, kBlack, kBlue, kGreen}));
}

TEST(ReadDib, EightBitWithAShortColourTable) {
  // Three colours instead of 256 are allowed as long as the pixels stay below 3. The pixel offset
  // moves up with the shorter table, and the palette keeps its length of 3.
  const Bytes file = BuildFile({2, 2, 8, 0, {kRed, kGreen, kBlue}, {2, 1, 0, 0, 0, 0, 0, 0}, 3});
  const DibPicture p = MustRead(file);
  EXPECT_EQ(p.palette.size(), 3u);
  EXPECT_EQ(p.indices, (std::vector<uint8_t>{0, 0, 2, 1}));
}

TEST(ReadDib, TwentyFourBitsAreBlueGreenRed) {
  // Two pixels take six bytes and two more pad the row to eight. At this depth there is neither
  // palette nor index, just colours.
  const Bytes file = BuildFile({2, 1, 24, 0, {}, {0xFF, 0, 0, 0x33, 0x22, 0x11, 0, 0}, 0});
  const DibPicture p = MustRead(file);
  EXPECT_TRUE(p.palette.empty());
  EXPECT_TRUE(p.indices.empty());
  EXPECT_EQ(p.colors, (std::vector<uint32_t>{kBlue, 0x112233}));
}

TEST(ReadDib, ColourTableReservedByteIsIgnored) {
  Bytes file = BuildFile({1, 1, 1, 0, {kBlack, kCyan}, {0x80, 0, 0, 0}, 0});
  // An entry has four bytes, so byte 7 of the table is the fourth byte of entry 1, the one the
  // only pixel uses.
  file[kPalette + 7] = 0xEE;
  EXPECT_EQ(MustRead(file).colors, std::vector<uint32_t>{kCyan});
}

TEST(ReadDib, RunLengthCodesOfEveryKind) {
  // 5 by 3, bottom row first:
  //   row 0: encoded run of 5 alternating 1 and 2, end of line
  //   row 1: absolute run of 3 (3, 4, 5) padded to 16 bits, delta (1, 1)
  //   row 2: from x 4: encoded run of 1 pixel 6, end of bitmap
  const Bytes code = {0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x34, 0x50,
                      0x00, 0x02, 0x01, 0x01, 0x01, 0x60, 0x00, 0x01};
  // A grey ramp whose colour tells its index: entry 6 is 0x666666.
  std::vector<uint32_t> palette(7);
  for (uint32_t i = 0; i < 7; ++i) palette[i] = i * 0x111111;
  const DibPicture p = MustRead(BuildFile({5, 3, 4, 2, palette, code, 7}));
  EXPECT_EQ(p.bits_per_pixel, 4);
  // The absolute run ends at x 3 in row 1, and the delta (1, 1) leads from there to x 4 in row 2.
  // Pixels that no code draws, here the end of row 1 and the start of row 2, come out as index 0.
  EXPECT_EQ(p.indices, (std::vector<uint8_t>{0, 0, 0, 0, 6,  //
                                             3, 4, 5, 0, 0,  //
                                             1, 2, 1, 2, 1}));
  EXPECT_EQ(p.colors[4], 0x666666u);
}

// Packed reading keeps a 4-bit picture at two pixels a byte, the left one
// high, each row of an odd width ending in a spare half, and a 1-bit one at
// eight a byte; 8-bit pictures stay a byte a pixel.
TEST(ReadDibPacked, FourAndOneBitPicturesKeepTheirSize) {
  // The same ramp and codes as in the test of every run-length kind, so the two results can be
  // compared: the row 1 2 1 2 1 is packed as 12 12 10.
  std::vector<uint32_t> seven(7);
  for (uint32_t i = 0; i < 7; ++i) seven[i] = i * 0x111111;
  const Bytes run_length = {0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x34, 0x50,
                            0x00, 0x02, 0x01, 0x01, 0x01, 0x60, 0x00, 0x01};
  struct Case {
    const char* what;
    Bytes file;
    uint8_t index_bits;
    // Packed rows run top first and are padded to whole bytes only, not to the file's four: five
    // 4-bit pixels take three bytes. Spare bits must be 0 whatever the file holds there, so 0xBF
    // in a row of three 1-bit pixels becomes 0xA0.
    Bytes indices;
  };
  const Case cases[] = {
      {"uncompressed, top-down, odd width",
       BuildFile(
           {3, -2, 4, 0, {kBlack, kRed, kGreen, kBlue}, {0x12, 0x30, 0, 0, 0x03, 0x20, 0, 0}, 4}),
       4,
       {0x12, 0x30, 0x03, 0x20}},
      {"run-length",
       BuildFile({5, 3, 4, 2, seven, run_length, 7}),
       4,
       {0x00, 0x00, 0x60, 0x34, 0x50, 0x00, 0x12, 0x12, 0x10}},
      {"eight bits",
       BuildFile({2, 2, 8, 0, {kRed, kGreen, kBlue}, {2, 1, 0, 0, 0, 0, 0, 0}, 3}),
       8,
       {0, 0, 2, 1}},
      {"one bit, padded rows",
       BuildFile(
           {3, 2, 1, 0, {kBlack, kWhite}, {0xA0, 0xFF, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0x00}, 0}),
       1,
       {0x40, 0xA0}},
      {"bits past the last pixel set in the file",
       BuildFile(
           {3, 2, 1, 0, {kBlack, kWhite}, {0xBF, 0xFF, 0xFF, 0xFF, 0x5F, 0x00, 0x00, 0x00}, 0}),
       1,
       {0x40, 0xA0}},
      {"a nibble past the last pixel set in the file",
       BuildFile({3, -1, 4, 0, {kBlack, kRed, kGreen, kBlue}, {0x12, 0x3F, 0, 0}, 4}),
       4,
       {0x12, 0x30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibPicture p;
    ASSERT_EQ(ReadDibPacked(c.file, p), 1);
    EXPECT_EQ(p.index_bits, c.index_bits);
    EXPECT_EQ(p.indices, c.indices);
    EXPECT_TRUE(p.colors.empty());
    // The writer takes indices at a byte a pixel, so it gives bytes for the packed 8-bit picture
    // and none for the others. Colours are left empty in all of them and are not needed for
    // writing with indices.
    EXPECT_TRUE(WriteDib(p, kDibUncompressed).empty() == (c.index_bits != 8));
  }
  // An index past the colour table is refused at 4 bits as at 8.
  DibPicture p;
  // The byte 0x12 holds the indices 1 and 2, but two colours end at index 1.
  EXPECT_EQ(ReadDibPacked(BuildFile({2, 1, 4, 0, {kBlack, kRed}, {0x12, 0, 0, 0}, 2}), p), 0);
  EXPECT_TRUE(p.indices.empty());
}

TEST(ReadDib, RunLengthWithoutAStatedSizeReadsToItsEnd) {
  // The codes 02 22 behind the end of the bitmap must not be drawn; otherwise the pixels would not
  // both be 1.
  const Bytes code = {0x02, 0x11, 0x00, 0x01, 0x02, 0x22};
  Bytes file = BuildFile({2, 1, 4, 2, {kBlack, kRed, kGreen}, code, 3});
  // BuildFile states the true size, so it is blanked here. With 0 the reader may go on to the end
  // of the file.
  Set32(file, kSizeImage, 0);
  EXPECT_EQ(MustRead(file).indices, (std::vector<uint8_t>{1, 1}));
}

TEST(ReadDib, LargerHeadersAreAcceptedByTheirSize) {
  for (uint32_t size : {108u, 124u}) {
    Bytes file = BuildFile({1, 1, 24, 0, {}, {1, 2, 3, 0}, 0});
    // Zeros between the first 40 header bytes and the pixels grow the header to the new size. Both
    // the header's own size and the pixel offset have to follow, for 108 bytes to 54 + 68 = 122.
    file.insert(file.begin() + kPalette, size - 40, 0);
    Set32(file, kHeaderSize, size);
    Set32(file, kOffBits, static_cast<uint32_t>(kPalette + size - 40));
    EXPECT_EQ(MustRead(file).colors, std::vector<uint32_t>{0x030201}) << size;
  }
}

TEST(ReadDib, PixelOffsetMaySkipBytes) {
  Bytes file = BuildFile({1, 1, 8, 0, {kBlack, kRed}, {1, 0, 0, 0}, 2});
  // Six filler bytes go between the colour table and the pixels, which then start at 54 + 8 + 6 =
  // 68. A reader that ignored the offset would take 0xCC for an index, far beyond the two colours.
  file.insert(file.begin() + kPalette + 8, 6, 0xCC);
  Set32(file, kOffBits, kPalette + 8 + 6);
  EXPECT_EQ(MustRead(file).colors, std::vector<uint32_t>{kRed});
}

// --- the writer's bytes ---

TEST(WriteDib, RunLengthBytesFollowTheFormat) {
  DibPicture p;
  p.width = 8;
  p.height = 2;
  p.bits_per_pixel = 4;
  p.palette = std::vector<uint32_t>(16, kBlack);
  // Top row first in memory; the file holds the bottom row first.
  p.indices = {7, 7, 7, 7, 7, 7, 7, 7,  //
               1, 1, 1, 1, 2, 3, 4, 5};
  const Bytes file = WriteDib(p, kDibRunLength4);
  // Stops the test before the iterators below could run past the end. The header and 16 colours
  // take 54 + 64 bytes.
  ASSERT_GT(file.size(), kPalette + 64);
  const Bytes code(file.begin() + kPalette + 64, file.end());
  // The run of four 1s is encoded, the four different pixels 2 3 4 5 follow as an absolute run
  // whose two bytes need no padding, then 00 00 ends the row. After the top row, eight 7s, the end
  // of the bitmap stands alone without an end of line before it.
  EXPECT_EQ(code, (Bytes{0x04, 0x11, 0x00, 0x04, 0x23, 0x45, 0x00, 0x00,  //
                         0x08, 0x77, 0x00, 0x01}));
  EXPECT_EQ(file[kCompression], 2);
  // This compares the lowest byte of the size, which is enough for 12 bytes of code.
  EXPECT_EQ(file[kSizeImage], code.size());
  EXPECT_EQ(file[kClrUsed], 16);
}

TEST(WriteDib, HeaderOfAnUncompressedPicture) {
  DibPicture p;
  p.width = 3;
  p.height = 2;
  p.bits_per_pixel = 24;
  // Top row first. In the expected file the second row comes first, and each row of nine bytes is
  // padded to twelve.
  p.colors = {kRed, kGreen, kBlue, kBlack, kWhite, 0x123456};
  const Bytes file = WriteDib(p, kDibUncompressed);
  const Bytes expected = BuildFile({3,
                                    2,
                                    24,
                                    0,
                                    {},
                                    {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x56, 0x34, 0x12, 0, 0, 0,
                                     0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0},
                                    0});
  ASSERT_EQ(file.size(), expected.size());
  // The writer states no resolution; everything else is as laid out by hand.
  Bytes masked = expected;
  Set32(masked, 38, 0);
  Set32(masked, 42, 0);
  EXPECT_EQ(file, masked);
}

// One way to spoil a picture that can be written, with the compression it is written in.
struct Unwritable {
  const char* name;
  std::function<void(DibPicture&)> spoil;
  DibCompression compression;
};

// GoogleTest finds PrintTo by overload and then shows the case's name instead of its raw bytes.
void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class WriteDibRefuses : public testing::TestWithParam<Unwritable> {};

TEST_P(WriteDibRefuses, GivesNoBytes) {
  DibPicture p;
  p.width = 4;
  p.height = 2;
  p.bits_per_pixel = 4;
  p.palette = {kBlack, kWhite, kRed};
  p.indices = {0, 1, 2, 0, 1, 2, 0, 1};
  // Shows first that the picture is writable with this compression, so that the empty result
  // further down comes from the spoiling alone.
  ASSERT_FALSE(WriteDib(p, GetParam().compression).empty());
  GetParam().spoil(p);
  EXPECT_TRUE(WriteDib(p, GetParam().compression).empty());
}

// Limits that show here: a side of at most 16384, exactly width times height indices, every index
// inside the palette, and 1 to 16 colours at 4 bits. The names become part of the test names, so
// they must be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteDibRefuses,
    testing::Values(
        Unwritable{"ZeroWidth", [](DibPicture& p) { p.width = 0; }, kDibUncompressed},
        Unwritable{"HugeHeight", [](DibPicture& p) { p.height = 16385; }, kDibUncompressed},
        Unwritable{"TwoBits", [](DibPicture& p) { p.bits_per_pixel = 2; }, kDibUncompressed},
        Unwritable{"RunLengthAtEightBits", [](DibPicture& p) { p.bits_per_pixel = 8; },
                   kDibRunLength4},
        Unwritable{"TooFewIndices", [](DibPicture& p) { p.indices.pop_back(); }, kDibRunLength4},
        Unwritable{"IndexBeyondPalette", [](DibPicture& p) { p.indices[3] = 3; }, kDibRunLength4},
        Unwritable{"EmptyPalette", [](DibPicture& p) { p.palette.clear(); }, kDibUncompressed},
        Unwritable{"PaletteTooLong", [](DibPicture& p) { p.palette.resize(17); }, kDibUncompressed},
        Unwritable{"TwentyFourBitsWithoutColours", [](DibPicture& p) { p.bits_per_pixel = 24; },
                   kDibUncompressed}),
    [](const testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

// --- round trips ---

enum Pattern { kNoise, kStripes, kPairs, kSheetLike, kOneColour };

// A palette size of 0 goes with 24 bits, where MakePicture does not divide by it.
struct RoundTrip {
  const char* name;
  uint16_t bits;
  DibCompression compression;
  int32_t width;
  int32_t height;
  Pattern pattern;
  size_t palette_size;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// A linear congruential generator with a fixed start, so the pictures are the same in each run.
// The lowest eight bits are dropped because they repeat after few steps.
uint32_t NextNoise(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return state >> 8;
}

// Gives a raw value that MakePicture cuts down to the palette or to 24 bits. The noise state moves
// on only in patterns that use it. The checkerboard of 1 and 2 suits an encoded run, which
// alternates between two values.
uint32_t PixelOf(Pattern pattern, int32_t x, int32_t y, uint32_t& noise) {
  switch (pattern) {
    case kNoise:
      return NextNoise(noise);
    case kStripes:
      return static_cast<uint32_t>((x / 37 + y / 5) % 3);
    case kPairs:
      return static_cast<uint32_t>((x + y) % 2 == 0 ? 1 : 2);
    case kSheetLike: {
      // A blob on a background, speckled inside.
      const int32_t dx = x % 50 - 25;
      const int32_t dy = y % 50 - 25;
      // The pattern repeats every 50 pixels both ways. Outside a radius of about 17 around the
      // middle it is the flat value 15, which gives long runs; inside, about one pixel in four is
      // noise and the rest is 3.
      if (dx * dx + dy * dy > 300) return 15;
      return NextNoise(noise) % 4 == 0 ? NextNoise(noise) : static_cast<uint32_t>(3);
    }
    case kOneColour:
      return 1;
  }
  return 0;
}

// Builds the picture as the reader should return it, colours filled in beside the indices, so that
// the two can be compared member by member.
DibPicture MakePicture(const RoundTrip& c) {
  DibPicture p;
  p.width = c.width;
  p.height = c.height;
  p.bits_per_pixel = c.bits;
  uint32_t noise = 12345;
  // The palette draws from the same noise as the pixels, so changing its size changes the pixels
  // of a noise picture too.
  for (size_t i = 0; i < c.palette_size; ++i) p.palette.push_back(NextNoise(noise) & 0xFFFFFF);
  for (int32_t y = 0; y < c.height; ++y) {
    for (int32_t x = 0; x < c.width; ++x) {
      const uint32_t v = PixelOf(c.pattern, x, y, noise);
      if (c.bits == 24) {
        p.colors.push_back(c.pattern == kNoise ? v & 0xFFFFFF : v * 0x0F0F0F);
      } else {
        // The remainder keeps every index inside the palette, which the writer insists on.
        const uint8_t index = static_cast<uint8_t>(v % c.palette_size);
        p.indices.push_back(index);
        p.colors.push_back(p.palette[index]);
      }
    }
  }
  return p;
}

class DibRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(DibRoundTrip, ReadsBackWhatWasWritten) {
  const DibPicture original = MakePicture(GetParam());
  const Bytes file = WriteDib(original, GetParam().compression);
  ASSERT_FALSE(file.empty());
  // Writing the same picture twice must give the same bytes, so nothing uninitialised or left over
  // gets into the file.
  EXPECT_EQ(WriteDib(original, GetParam().compression), file);
  DibPicture back;
  ASSERT_EQ(ReadDib(file, back), 1);
  EXPECT_EQ(back.width, original.width);
  EXPECT_EQ(back.height, original.height);
  EXPECT_EQ(back.bits_per_pixel, original.bits_per_pixel);
  EXPECT_EQ(back.palette, original.palette);
  EXPECT_EQ(back.indices, original.indices);
  // The reader works the colours out from palette and indices, so this checks its lookup as well
  // as the stored data.
  EXPECT_EQ(back.colors, original.colors);
}

// The sizes sit where rows and runs are awkward. 37 pixels at 1 bit take five bytes and are padded
// to eight, and odd widths at 4 bits leave half a byte over. The count of a run is one byte, so a
// row of 700 equal pixels needs at least three runs, such as 255, 255 and 190. Palettes of 3, 5
// and 40 colours check that a short table comes back with its own length.
INSTANTIATE_TEST_SUITE_P(
    Cases, DibRoundTrip,
    testing::Values(RoundTrip{"OneBitNoise", 1, kDibUncompressed, 37, 11, kNoise, 2},
                    RoundTrip{"OneBitNarrow", 1, kDibUncompressed, 1, 3, kNoise, 2},
                    RoundTrip{"OneBitOddSheet", 1, kDibUncompressed, 73, 60, kSheetLike, 2},
                    RoundTrip{"FourBitNoise", 4, kDibUncompressed, 13, 9, kNoise, 16},
                    RoundTrip{"FourBitShortPalette", 4, kDibUncompressed, 6, 4, kStripes, 5},
                    RoundTrip{"EightBitNoise", 8, kDibUncompressed, 31, 7, kNoise, 256},
                    RoundTrip{"EightBitShortPalette", 8, kDibUncompressed, 5, 5, kNoise, 40},
                    RoundTrip{"TwentyFourBitNoise", 24, kDibUncompressed, 7, 6, kNoise, 0},
                    RoundTrip{"TwentyFourBitStripes", 24, kDibUncompressed, 125, 3, kStripes, 0},
                    RoundTrip{"RunLengthNoise", 4, kDibRunLength4, 61, 17, kNoise, 16},
                    RoundTrip{"RunLengthOnePixel", 4, kDibRunLength4, 1, 1, kNoise, 16},
                    RoundTrip{"RunLengthOddWidth", 4, kDibRunLength4, 3, 5, kNoise, 16},
                    RoundTrip{"RunLengthStripes", 4, kDibRunLength4, 257, 9, kStripes, 16},
                    RoundTrip{"RunLengthPairs", 4, kDibRunLength4, 301, 4, kPairs, 16},
                    RoundTrip{"RunLengthLongRuns", 4, kDibRunLength4, 700, 3, kOneColour, 16},
                    RoundTrip{"RunLengthSheetLike", 4, kDibRunLength4, 150, 100, kSheetLike, 16},
                    RoundTrip{"RunLengthShortPalette", 4, kDibRunLength4, 9, 9, kNoise, 3}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// The uncompressed file has 118 bytes before its pixels and 100 rows of 252 bytes, 25318 in all.
// Run-length must stay below 12659 for the sheet and below 26583 for noise, where its codes cannot
// save much but must not add more than a twentieth.
TEST(WriteDib, RunLengthIsSmallForRunsAndNotMuchLargerForNoise) {
  const RoundTrip sheet{"", 4, kDibRunLength4, 500, 100, kSheetLike, 16};
  const RoundTrip noise{"", 4, kDibRunLength4, 500, 100, kNoise, 16};
  // One uncompressed size serves both comparisons, because it depends on the measures and not on
  // the pixels.
  const size_t plain = WriteDib(MakePicture(sheet), kDibUncompressed).size();
  EXPECT_LT(WriteDib(MakePicture(sheet), kDibRunLength4).size(), plain / 2);
  EXPECT_LT(WriteDib(MakePicture(noise), kDibRunLength4).size(), plain + plain / 20);
}

// --- damaged files ---

Bytes GoodFourBit() {
  // The base of the damaged files: the pixels start at 66 and take two rows of four bytes, so the
  // file has 74 bytes. The cases patch it at fixed offsets, so changing its size or palette
  // changes what they test.
  return BuildFile({4, 2, 4, 0, {kBlack, kWhite, kRed}, {0x01, 0x20, 0, 0, 0x22, 0x11, 0, 0}, 3});
}

Bytes RunLengthFile(const Bytes& code) {
  // Same size and palette as the plain base, with codes chosen by the case.
  return BuildFile({4, 2, 4, 2, {kBlack, kWhite, kRed}, code, 3});
}

// The file is made when the test runs, not when the list of cases is set up.
struct Damaged {
  const char* name;
  std::function<Bytes()> make;
};

void PrintTo(const Damaged& c, std::ostream* os) { *os << c.name; }

class ReadDibRefuses : public testing::TestWithParam<Damaged> {};

// The picture is filled with leftovers first, so the test shows that a refusal clears what an
// earlier read left behind, and does not merely leave a new picture alone.
TEST_P(ReadDibRefuses, LeavesThePictureEmpty) {
  DibPicture p;
  p.width = 9;
  p.palette = {1, 2};
  p.indices = {1};
  p.colors = {3};
  EXPECT_EQ(ReadDib(GetParam().make(), p), 0);
  EXPECT_EQ(p.width, 0);
  EXPECT_EQ(p.height, 0);
  EXPECT_EQ(p.bits_per_pixel, 0);
  EXPECT_TRUE(p.palette.empty());
  EXPECT_TRUE(p.indices.empty());
  EXPECT_TRUE(p.colors.empty());
}

// The refusals prove something only if the undamaged bases are read; otherwise each case might
// fail for a reason of its base.
TEST(DamagedFileBases, AreReadWhenWhole) {
  DibPicture p;
  EXPECT_EQ(ReadDib(GoodFourBit(), p), 1);
  EXPECT_EQ(ReadDib(RunLengthFile({0x04, 0x12, 0x00, 0x00, 0x04, 0x21, 0x00, 0x01}), p), 1);
}

TEST(ReadDib, TheLargestSideIsAccepted) {
  // The codes hold nothing but the end of the bitmap, so a tiny file names a row of 16384 pixels,
  // all index 0.
  const DibPicture p = MustRead(BuildFile({16384, 1, 4, 2, {kBlack, kWhite}, {0x00, 0x01}, 2}));
  EXPECT_EQ(p.width, 16384);
  EXPECT_EQ(p.indices.size(), 16384u);
}

constexpr uint32_t kTopDown = 0xFFFFFFFEu;  // height -2

// Most cases change one field of a good file. The height 0xFFFFBFFF is -16385, one past the limit
// for top-down rows, and 0x80000000 has no positive counterpart in 32 bits, so it must be caught
// before the sign is turned. A width of 9 needs rows of eight bytes, 16 in all, where the file has
// eight. The colour count 0xFFFFFFFF would overflow 32 bits when multiplied by four.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDibRefuses,
    testing::Values(
        Damaged{"Empty", [] { return Bytes{}; }},
        Damaged{"TruncatedInFileHeader", [] { return Truncated(GoodFourBit(), 10); }},
        Damaged{"TruncatedInInfoHeader", [] { return Truncated(GoodFourBit(), 40); }},
        Damaged{"TruncatedInPalette", [] { return Truncated(GoodFourBit(), kPalette + 10); }},
        Damaged{"TruncatedInPixels", [] { return Truncated(GoodFourBit(), kPalette + 12 + 7); }},
        Damaged{"BadMagic", [] { return With16(GoodFourBit(), 0, 'B' | 'N' << 8); }},
        Damaged{"OffsetPastTheEnd", [] { return With32(GoodFourBit(), kOffBits, 1000); }},
        Damaged{"OffsetInsideThePalette",
                [] { return With32(GoodFourBit(), kOffBits, kPalette + 4); }},
        Damaged{"HeaderSizeTooSmall", [] { return With32(GoodFourBit(), kHeaderSize, 12); }},
        Damaged{"HeaderSizeUnknown", [] { return With32(GoodFourBit(), kHeaderSize, 41); }},
        Damaged{"HeaderSizePastTheEnd", [] { return With32(GoodFourBit(), kHeaderSize, 124); }},
        Damaged{"TwoPlanes", [] { return With16(GoodFourBit(), kPlanes, 2); }},
        Damaged{"ZeroWidth", [] { return With32(GoodFourBit(), kWidth, 0); }},
        Damaged{"NegativeWidth", [] { return With32(GoodFourBit(), kWidth, 0xFFFFFFFCu); }},
        Damaged{"ZeroHeight", [] { return With32(GoodFourBit(), kHeight, 0); }},
        Damaged{"HugeWidth", [] { return With32(GoodFourBit(), kWidth, 16385); }},
        Damaged{"HugeTopDownHeight", [] { return With32(GoodFourBit(), kHeight, 0xFFFFBFFFu); }},
        Damaged{"MostNegativeHeight", [] { return With32(GoodFourBit(), kHeight, 0x80000000u); }},
        // A few run-length bytes could name it; only the size refuses it.
        Damaged{"MorePixelsThanTheLimit",
                [] {
                  // Each side alone is within 16384; it is the product, 4096 * 4097 = 16781312
                  // pixels, that goes too far.
                  return With32(With32(RunLengthFile({0x00, 0x01}), kWidth, 4096), kHeight, 4097);
                }},
        Damaged{"TooFewPixelsForTheSize", [] { return With32(GoodFourBit(), kWidth, 9); }},
        Damaged{"ZeroBits", [] { return With16(GoodFourBit(), kBitCount, 0); }},
        Damaged{"TwoBits", [] { return With16(GoodFourBit(), kBitCount, 2); }},
        Damaged{"SixteenBits", [] { return With16(GoodFourBit(), kBitCount, 16); }},
        Damaged{"ThirtyTwoBits", [] { return With16(GoodFourBit(), kBitCount, 32); }},
        Damaged{"EightBitRunLength", [] { return With32(GoodFourBit(), kCompression, 1); }},
        Damaged{"BitFields", [] { return With32(GoodFourBit(), kCompression, 3); }},
        Damaged{"UnknownCompression", [] { return With32(GoodFourBit(), kCompression, 99); }},
        Damaged{"RunLengthAtEightBits",
                [] {
                  // These codes are read at 4 bits, as the test of the bases shows, so just the
                  // depth of 8 is wrong for this compression.
                  return With16(RunLengthFile({0x04, 0x12, 0x00, 0x00, 0x04, 0x21, 0x00, 0x01}),
                                kBitCount, 8);
                }},
        Damaged{"RunLengthTopDown",
                [] {
                  // Run-length pictures have to be stored bottom row first; the codes themselves
                  // are good.
                  return With32(RunLengthFile({0x04, 0x12, 0x00, 0x00, 0x04, 0x21, 0x00, 0x01}),
                                kHeight, kTopDown);
                }},
        Damaged{"MoreColoursThanTheDepthAllows",
                [] { return With32(GoodFourBit(), kClrUsed, 17); }},
        Damaged{"AbsurdColourCount", [] { return With32(GoodFourBit(), kClrUsed, 0xFFFFFFFFu); }},
        Damaged{"IndexBeyondThePalette",
                [] {
                  Bytes b = GoodFourBit();
                  // The first pixel byte, behind 12 bytes of palette. It now holds the indices 0
                  // and 3, and the last of the three colours is 2.
                  b[kPalette + 12] = 0x03;
                  return b;
                }},
        Damaged{"OneBitIndexBeyondAOneColourPalette",
                [] {
                  // The top bit of 0x80 is index 1, while the table states a single colour, index
                  // 0.
                  return BuildFile({1, 1, 1, 0, {kBlack}, {0x80, 0, 0, 0}, 1});
                }},
        Damaged{"RunPastTheRow",
                [] {
                  // A run of five pixels in a row of four: a run does not wrap into the next row.
                  return RunLengthFile({0x05, 0x12, 0x00, 0x01});
                }},
        Damaged{"AbsoluteRunPastTheRow",
                [] {
                  // Five pixels take three bytes and one of padding, so the run is well formed and
                  // only too long for the row.
                  return RunLengthFile({0x00, 0x05, 0x12, 0x12, 0x10, 0x00, 0x00, 0x01});
                }},
        Damaged{"RunAfterTheLastRow",
                [] {
                  // Two ends of line leave both rows behind, and the run of one pixel has no row
                  // to go to.
                  return RunLengthFile({0x00, 0x00, 0x00, 0x00, 0x01, 0x11, 0x00, 0x01});
                }},
        Damaged{"EndOfLinePastTheLastRow",
                [] {
                  // Three ends of line in a picture of two rows, with nothing drawn past the end.
                  return RunLengthFile({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01});
                }},
        Damaged{"DeltaPastTheRight",
                [] {
                  // The delta moves x from 0 to 5 in a row of four. It is refused although no
                  // pixel is drawn there.
                  return RunLengthFile({0x00, 0x02, 0x05, 0x00, 0x00, 0x01});
                }},
        Damaged{"DeltaPastTheTop",
                [] {
                  // Three rows up from the first, in a picture of two.
                  return RunLengthFile({0x00, 0x02, 0x00, 0x03, 0x00, 0x01});
                }},
        Damaged{"DeltaCutShort",
                [] {
                  // After the end of line the delta has its step to the right but not the one up.
                  return RunLengthFile({0x00, 0x00, 0x00, 0x02, 0x01});
                }},
        Damaged{"AbsoluteRunCutShort",
                [] {
                  // Three pixels need two bytes, and the file ends after one.
                  return RunLengthFile({0x00, 0x03, 0x12});
                }},
        // The 00 that would end the run's padding is taken from the end code.
        Damaged{"AbsoluteRunWithoutItsPadding",
                [] {
                  // The picture is 8 wide here, so that the run of five fits its row and the
                  // missing padding is the only fault.
                  return BuildFile({8,
                                    1,
                                    4,
                                    2,
                                    {kBlack, kWhite, kRed},
                                    {0x00, 0x05, 0x12, 0x12, 0x10, 0x00, 0x01},
                                    3});
                }},
        Damaged{"MissingEndOfBitmap",
                [] {
                  // Both rows are drawn in full, yet the codes must still close with 00 01.
                  return RunLengthFile({0x04, 0x12, 0x00, 0x00, 0x04, 0x21});
                }},
        Damaged{"OddByteAtTheEnd",
                [] {
                  // The last 00 opens a code whose second byte is not there.
                  return RunLengthFile({0x04, 0x12, 0x00});
                }},
        Damaged{"RunLengthIndexBeyondThePalette",
                [] {
                  // The run alternates between 1 and 3, and 3 is one past the last colour.
                  return RunLengthFile({0x04, 0x13, 0x00, 0x01});
                }},
        Damaged{"RunLengthImageSizePastTheEnd",
                [] {
                  // The file has four bytes of code, so a stated size of 5 reaches past its end.
                  return With32(RunLengthFile({0x04, 0x12, 0x00, 0x01}), kSizeImage, 5);
                }},
        Damaged{"RunLengthEndBeyondTheImageSize",
                [] {
                  // The stated size covers just the run. The end code is in the file but outside
                  // that size, so it does not count.
                  return With32(RunLengthFile({0x04, 0x12, 0x00, 0x01}), kSizeImage, 2);
                }}),
    [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What the band reader handed on, put together.
struct Gathered {
  // Whole rows, packed two pixels a byte, that grow at the front as the bands come in.
  Bytes indices;
  int32_t next_first = 0;  // the band expected next ends where this one began
  size_t consumed = 0;
  // Stays false once a band was out of place, so a later good band cannot hide it.
  bool in_order = true;
  int bands = 0;
};

// The callback for each band. The reader passes the context pointer through untouched, and it must
// point to a Gathered.
void Gather(void* context, const DibPicture& picture, const uint8_t* indices, int32_t first,
            int32_t count, size_t consumed) {
  Gathered& gathered = *static_cast<Gathered*>(context);
  // Two pixels a byte, rounded up for an odd width: 5 pixels take 3 bytes.
  const size_t row_bytes = (picture.width + 1) / 2;
  // A band must end exactly where the one before it began, so gaps and overlaps both fail, and the
  // count of bytes read must not go back.
  gathered.in_order =
      gathered.in_order && first + count == gathered.next_first && consumed >= gathered.consumed;
  gathered.next_first = first;
  gathered.consumed = consumed;
  // Bands come from the bottom up while the rows inside a band run from the top down, so each band
  // goes in front of the earlier ones.
  gathered.indices.insert(gathered.indices.begin(), indices, indices + row_bytes * count);
  ++gathered.bands;
}

}  // namespace

// Bands of any height, bottom first, put together are the packed picture,
// rows skipped by a delta included; the file is read further with each.
TEST(ReadDibRunLengthBands, BandsPutTogetherAreThePackedPicture) {
  std::vector<uint32_t> seven(7);
  for (uint32_t i = 0; i < 7; ++i) seven[i] = i * 0x111111;
  const Bytes codes = {0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x34, 0x50,
                       0x00, 0x02, 0x01, 0x01, 0x01, 0x60, 0x00, 0x01};
  // The first file is small and skips pixels with a delta; the second comes from the writer and is
  // large enough for many bands.
  const Bytes files[] = {
      BuildFile({5, 3, 4, 2, seven, codes, 7}),
      WriteDib(MakePicture({"", 4, kDibRunLength4, 150, 100, kSheetLike, 16}), kDibRunLength4)};
  for (const Bytes& file : files) {
    DibPicture whole;
    ASSERT_EQ(ReadDibPacked(file, whole), 1);
    // 200 rows are more than either picture has, so everything arrives in one band.
    for (int32_t rows : {1, 2, 7, 32, 200}) {
      SCOPED_TRACE(std::to_string(whole.width) + " wide, bands of " + std::to_string(rows));
      Gathered gathered;
      // The first band is the bottom one and must end at the picture's height.
      gathered.next_first = whole.height;
      DibPicture picture;
      ASSERT_EQ(ReadDibRunLengthBands(file, picture, {rows, Gather, &gathered}), 1);
      EXPECT_EQ(picture.width, whole.width);
      EXPECT_EQ(picture.height, whole.height);
      EXPECT_EQ(picture.palette, whole.palette);
      // The pixels go to the callback alone; the picture gets its measures and palette.
      EXPECT_TRUE(picture.indices.empty());
      EXPECT_EQ(gathered.indices, whole.indices);
      EXPECT_TRUE(gathered.in_order);
      EXPECT_EQ(gathered.next_first, 0);
      // Rounded up, since one band may be short: 3 rows in bands of 2 make (3 + 1) / 2 = 2 bands.
      EXPECT_EQ(gathered.bands, (whole.height + rows - 1) / rows);
      // In both files the end code is the last thing, so the whole file has been read when the
      // last band is handed on.
      EXPECT_EQ(gathered.consumed, file.size());
    }
  }
}

// What the whole reader refuses, the band reader refuses too, an index past
// a short palette found in a band included; other pictures are not for it.
TEST(ReadDibRunLengthBands, RefusesWhatTheReaderRefusesAndOtherPictures) {
  std::vector<uint32_t> seven(7);
  for (uint32_t i = 0; i < 7; ++i) seven[i] = i * 0x111111;
  const Bytes codes = {0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x34, 0x50,
                       0x00, 0x02, 0x01, 0x01, 0x01, 0x60, 0x00, 0x01};
  // Drops the closing 00 01 and leaves the pixel codes whole.
  const Bytes no_end(codes.begin(), codes.end() - 2);
  // In turn: a palette of four colours for codes that use indices up to 6, codes without their
  // end, and an uncompressed picture that ReadDib itself accepts.
  const Bytes files[] = {
      BuildFile({5, 3, 4, 2, {seven.begin(), seven.begin() + 4}, codes, 4}),
      BuildFile({5, 3, 4, 2, seven, no_end, 7}),
      BuildFile(
          {3, -2, 4, 0, {kBlack, kRed, kGreen, kBlue}, {0x12, 0x30, 0, 0, 0x03, 0x20, 0, 0}, 4}),
  };
  for (const Bytes& file : files) {
    Gathered gathered;
    DibPicture picture;
    // Just the result is checked. Whether some bands were handed on before the fault was met is
    // left open, so a caller should not keep them after a 0.
    EXPECT_EQ(ReadDibRunLengthBands(file, picture, {2, Gather, &gathered}), 0);
  }
}
