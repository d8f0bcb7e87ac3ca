// Icon and cursor files: files laid out byte by byte, round trips, and
// damaged files that must be refused.
#include "platform/gdi/icon_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/le_bytes.h"

namespace {

void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// One image of a hand-made file. The sizes and depth stand here twice, once for the directory
// entry and once for the bitmap header, and HandFile writes them unchecked, so a test can also
// make the two disagree.
struct HandImage {
  uint8_t entry_width;
  uint8_t entry_height;
  // One pair of entry words with two meanings: planes and bit depth in an icon file, the hot
  // spot's x and y in a cursor file.
  uint16_t planes_or_hot_x;
  uint16_t bits_or_hot_y;
  int32_t dib_width;
  int32_t dib_height;  // doubled
  uint16_t bits;
  uint32_t clr_used;
  std::vector<uint32_t> palette;
  Bytes xor_rows;  // bottom row first
  Bytes and_rows;
};

// A file laid out by hand, independent of the writer under test.
Bytes HandFile(uint16_t type, const std::vector<HandImage>& images) {
  Bytes b;
  Put16(b, 0);
  Put16(b, type);
  Put16(b, static_cast<uint32_t>(images.size()));
  // Bodies come first because each directory entry needs its body's size, and the offsets follow
  // from the sizes of the bodies before it.
  std::vector<Bytes> bodies;
  for (const HandImage& im : images) {
    Bytes body;
    Put32(body, 40);
    Put32(body, static_cast<uint32_t>(im.dib_width));
    Put32(body, static_cast<uint32_t>(im.dib_height));
    Put16(body, 1);
    Put16(body, im.bits);
    Put32(body, 0);
    Put32(body, static_cast<uint32_t>(im.xor_rows.size() + im.and_rows.size()));
    Put32(body, 0);
    Put32(body, 0);
    Put32(body, im.clr_used);
    Put32(body, 0);
    for (uint32_t c : im.palette) Put32(body, c);
    Append(body, im.xor_rows);
    Append(body, im.and_rows);
    bodies.push_back(body);
  }
  // The first body starts right after the 6-byte header and the 16-byte entries: 22 for one image,
  // 54 for three.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const HandImage& im = images[i];
    b.push_back(im.entry_width);
    b.push_back(im.entry_height);
    // The colour count has one byte: 4 bits give 16, while 256 colours don't fit and are written
    // as 0, like the depths without a table.
    b.push_back(im.bits < 8 ? static_cast<uint8_t>(1u << im.bits) : 0);
    b.push_back(0);
    Put16(b, im.planes_or_hot_x);
    Put16(b, im.bits_or_hot_y);
    Put32(b, static_cast<uint32_t>(bodies[i].size()));
    Put32(b, offset);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const Bytes& body : bodies) Append(b, body);
  return b;
}

// Entry i is i times 0x010203, so entry 6 is 0x060C12. For the 16 entries used here no byte
// carries into the next and all the colours differ, which shows up a wrong index or swapped
// channels.
std::vector<uint32_t> Gradient(size_t n) {
  std::vector<uint32_t> palette;
  for (size_t i = 0; i < n; ++i) palette.push_back(static_cast<uint32_t>(i * 0x010203));
  return palette;
}

// 3 by 2 at 4 bits: top row 1 2 3, bottom row 4 5 6; the AND mask is set
// at the top left and bottom right.
HandImage SmallIcon() {
  // Three 4-bit pixels take 12 bits and fill a 4-byte row: 0x45, 0x60 holds 4 5 6 and then
  // padding. The bottom row's last two bytes are 0xFF so that a reader taking padding for pixels
  // is noticed. In the mask, 0x20 is the bottom row's third pixel and 0x80 the top row's first.
  // The zero for the used colours means the full 16 of the depth.
  return HandImage{3,
                   2,
                   1,
                   4,
                   3,
                   4,
                   4,
                   0,
                   Gradient(16),
                   {0x45, 0x60, 0xFF, 0xFF, 0x12, 0x30, 0x00, 0x00},
                   {0x20, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}};
}

// Field offsets in a file of one image.
constexpr size_t kType = 2;
constexpr size_t kCount = 4;
constexpr size_t kEntryWidth = 6;
constexpr size_t kEntryHeight = 7;
constexpr size_t kEntryHotX = 10;
constexpr size_t kEntryHotY = 12;
constexpr size_t kEntrySize = 14;
constexpr size_t kEntryOffset = 18;
constexpr size_t kImage = 22;
constexpr size_t kDibHeaderSize = kImage;
constexpr size_t kDibWidth = kImage + 4;
constexpr size_t kDibHeight = kImage + 8;
constexpr size_t kDibBits = kImage + 14;
constexpr size_t kDibCompression = kImage + 16;
constexpr size_t kDibClrUsed = kImage + 32;

// --- known files ---

TEST(ReadIconFile, AFileLaidOutByHand) {
  std::vector<IconImage> images;
  ASSERT_EQ(ReadIconFile(HandFile(1, {SmallIcon()}), images), 1);
  ASSERT_EQ(images.size(), 1u);
  const IconImage& im = images[0];
  EXPECT_EQ(im.width, 3);
  EXPECT_EQ(im.height, 2);
  EXPECT_EQ(im.bits_per_pixel, 4);
  EXPECT_EQ(im.palette, Gradient(16));
  EXPECT_EQ(im.indices, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(im.colors[5], 6 * 0x010203u);
  EXPECT_EQ(im.and_mask, (std::vector<uint8_t>{1, 0, 0, 0, 0, 1}));
}

TEST(ReadIconFile, EverySizeOfAFileInOrderWithTwoHundredFiftySixAsZero) {
  // A side of 256 doesn't fit the entry's byte and is stored as 0. At 24 bits a row takes 256 * 3
  // = 768 bytes and a mask row 256 / 8 = 32, both already multiples of 4.
  HandImage big{0, 0, 1, 24, 256, 512, 24, 0, {}, Bytes(256 * 768, 0x11), Bytes(256 * 32, 0)};
  // Names 2 colours at 8 bits, so the table has 2 entries and not 256, and the pixels start right
  // behind them. Index 1 gives 0x808080.
  HandImage grey{1, 1, 1, 8, 1, 2, 8, 2, {0x000000, 0x808080}, {1, 0, 0, 0}, {0, 0, 0, 0}};
  std::vector<IconImage> images;
  ASSERT_EQ(ReadIconFile(HandFile(1, {SmallIcon(), big, grey}), images), 1);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[1].width, 256);
  EXPECT_EQ(images[1].height, 256);
  EXPECT_TRUE(images[1].palette.empty());
  EXPECT_EQ(images[1].colors[0], 0x111111u);
  EXPECT_EQ(images[2].palette.size(), 2u);
  EXPECT_EQ(images[2].colors, std::vector<uint32_t>{0x808080});
}

// 32 by 32 at 1 bit: the XOR image has its top-left pixel white, the AND
// mask its bottom-right pixel set.
HandImage HandCursor(uint16_t hot_x, uint16_t hot_y) {
  HandImage im{32,           32, hot_x, hot_y, 32, 64, 1, 0, {0x000000, 0xFFFFFF}, Bytes(128, 0),
               Bytes(128, 0)};
  // Rows are 4 bytes and the bottom one comes first, so the top row starts at 31 * 4 = 124, where
  // 0x80 is its leftmost pixel. Byte 3 ends the bottom row and 0x01 is x = 31, pixel 31 * 32 + 31
  // = 1023 of the top-first mask.
  im.xor_rows[124] = 0x80;
  im.and_rows[3] = 0x01;
  return im;
}

TEST(ReadCursorFile, AFileLaidOutByHand) {
  const Bytes file = HandFile(2, {HandCursor(15, 7)});
  // 6 + 16 for the directory, 40 for the header, 8 for two colours and 128 for each of the two
  // images.
  EXPECT_EQ(file.size(), 326u);
  CursorImage cursor;
  ASSERT_EQ(ReadCursorFile(file, cursor), 1);
  EXPECT_EQ(cursor.hot_x, 15);
  EXPECT_EQ(cursor.hot_y, 7);
  ASSERT_EQ(cursor.xor_bits.size(), 1024u);
  ASSERT_EQ(cursor.and_mask.size(), 1024u);
  EXPECT_EQ(cursor.xor_bits[0], 1);
  EXPECT_EQ(cursor.and_mask[1023], 1);
  int xor_set = 0;
  int and_set = 0;
  for (size_t i = 0; i < 1024; ++i) {
    xor_set += cursor.xor_bits[i];
    and_set += cursor.and_mask[i];
  }
  EXPECT_EQ(xor_set, 1);
  EXPECT_EQ(and_set, 1);
}

TEST(WriteCursorFile, WritesTheLayoutByHand) {
  CursorImage cursor;
  cursor.xor_bits.assign(1024, 0);
  cursor.and_mask.assign(1024, 0);
  cursor.xor_bits[0] = 1;
  cursor.and_mask[1023] = 1;
  cursor.hot_x = 15;
  cursor.hot_y = 7;
  EXPECT_EQ(WriteCursorFile(cursor), HandFile(2, {HandCursor(15, 7)}));
}

TEST(WriteIconFile, WritesTheLayoutByHand) {
  IconImage im;
  im.width = 3;
  im.height = 2;
  im.bits_per_pixel = 4;
  // No colors are given: at 4 bits the file is made from palette and indices alone.
  im.palette = Gradient(16);
  im.indices = {1, 2, 3, 4, 5, 6};
  im.and_mask = {1, 0, 0, 0, 0, 1};
  HandImage expected = SmallIcon();
  expected.xor_rows[2] = expected.xor_rows[3] = 0;  // the writer pads with zeros
  EXPECT_EQ(WriteIconFile(std::span(&im, 1)), HandFile(1, {expected}));
}

TEST(WriteIconFile, ShortPaletteIsWrittenInFull) {
  IconImage im;
  im.width = 1;
  im.height = 1;
  im.bits_per_pixel = 8;
  im.palette = {0x123456, 0xABCDEF};
  im.indices = {1};
  im.and_mask = {0};
  std::vector<IconImage> back;
  ASSERT_EQ(ReadIconFile(WriteIconFile(std::span(&im, 1)), back), 1);
  // Two colours went in, but the file carries a table for the full depth, so 256 come back, the
  // added ones zero.
  ASSERT_EQ(back[0].palette.size(), 256u);
  EXPECT_EQ(back[0].palette[1], 0xABCDEFu);
  EXPECT_EQ(back[0].palette[255], 0u);
  EXPECT_EQ(back[0].colors, std::vector<uint32_t>{0xABCDEF});
}

// --- round trips ---

uint32_t Noise(uint32_t& state) {
  // A linear congruential step whose unsigned overflow wraps by definition, so a seed gives the
  // same sequence on every run. The low bits of such a state repeat soonest, the lowest one
  // alternating, so they are shifted out.
  state = state * 1103515245u + 12345u;
  return state >> 8;
}

// Fills an image as the reader would return it, so that ExpectSameImage can compare every field:
// up to 8 bits a full palette, indices and the colours they name, above that colours only.
IconImage MakeIcon(int32_t side_x, int32_t side_y, uint16_t bits, uint32_t seed) {
  IconImage im;
  im.width = side_x;
  im.height = side_y;
  im.bits_per_pixel = bits;
  uint32_t state = seed;
  if (bits <= 8) {
    for (uint32_t i = 0; i < (1u << bits); ++i) im.palette.push_back(Noise(state) & 0xFFFFFF);
  }
  for (int32_t i = 0; i < side_x * side_y; ++i) {
    const uint32_t v = Noise(state);
    if (bits <= 8) {
      im.indices.push_back(static_cast<uint8_t>(v & ((1u << bits) - 1)));
      im.colors.push_back(im.palette[im.indices.back()]);
    } else {
      im.colors.push_back(v & 0xFFFFFF);
    }
    im.and_mask.push_back(static_cast<uint8_t>(v >> 20 & 1));
  }
  return im;
}

void ExpectSameImage(const IconImage& back, const IconImage& original) {
  EXPECT_EQ(back.width, original.width);
  EXPECT_EQ(back.height, original.height);
  EXPECT_EQ(back.bits_per_pixel, original.bits_per_pixel);
  EXPECT_EQ(back.palette, original.palette);
  EXPECT_EQ(back.indices, original.indices);
  EXPECT_EQ(back.colors, original.colors);
  EXPECT_EQ(back.and_mask, original.and_mask);
}

TEST(IconRoundTrip, TheWindowIconSizes) {
  const std::vector<IconImage> icons = {MakeIcon(16, 16, 8, 1), MakeIcon(32, 32, 8, 2),
                                        MakeIcon(48, 48, 8, 3)};
  const Bytes file = WriteIconFile(icons);
  EXPECT_EQ(WriteIconFile(icons), file);
  std::vector<IconImage> back;
  ASSERT_EQ(ReadIconFile(file, back), 1);
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) ExpectSameImage(back[i], icons[i]);
}

TEST(IconRoundTrip, OtherDepthsAndOddSizes) {
  // Widths that need padding: 33 pixels at 8 bits fill 36 bytes, 5 at 24 bits take 15 of 16, and 7
  // at 1 bit take one byte of 4. Side 256 is stored as 0, while 255 is the largest its byte holds
  // as it is.
  const std::vector<IconImage> icons = {MakeIcon(1, 1, 1, 4),   MakeIcon(7, 3, 1, 5),
                                        MakeIcon(9, 5, 4, 6),   MakeIcon(33, 2, 8, 7),
                                        MakeIcon(5, 11, 24, 8), MakeIcon(256, 256, 24, 9),
                                        MakeIcon(255, 1, 4, 10)};
  std::vector<IconImage> back;
  ASSERT_EQ(ReadIconFile(WriteIconFile(icons), back), 1);
  ASSERT_EQ(back.size(), icons.size());
  for (size_t i = 0; i < icons.size(); ++i) ExpectSameImage(back[i], icons[i]);
}

TEST(CursorRoundTrip, BitsMaskAndHotSpot) {
  CursorImage cursor;
  uint32_t state = 77;
  for (int i = 0; i < 1024; ++i) {
    cursor.xor_bits.push_back(static_cast<uint8_t>(Noise(state) & 1));
    cursor.and_mask.push_back(static_cast<uint8_t>(Noise(state) & 1));
  }
  // The two ends of the allowed range 0 to 31, different so that swapped coordinates would fail.
  cursor.hot_x = 31;
  cursor.hot_y = 0;
  CursorImage back;
  ASSERT_EQ(ReadCursorFile(WriteCursorFile(cursor), back), 1);
  EXPECT_EQ(back.xor_bits, cursor.xor_bits);
  EXPECT_EQ(back.and_mask, cursor.and_mask);
  EXPECT_EQ(back.hot_x, 31);
  EXPECT_EQ(back.hot_y, 0);
}

// --- what the writers refuse ---

struct UnwritableIcon {
  const char* name;
  std::function<void(IconImage&)> spoil;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const UnwritableIcon& c, std::ostream* os) { *os << c.name; }

class WriteIconFileRefuses : public testing::TestWithParam<UnwritableIcon> {};

TEST_P(WriteIconFileRefuses, GivesNoBytes) {
  IconImage im = MakeIcon(4, 4, 4, 1);
  // The unspoilt image must be written, or a refusal below would prove nothing about the change.
  ASSERT_FALSE(WriteIconFile(std::span(&im, 1)).empty());
  GetParam().spoil(im);
  EXPECT_TRUE(WriteIconFile(std::span(&im, 1)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteIconFileRefuses,
    testing::Values(UnwritableIcon{"ZeroWidth", [](IconImage& im) { im.width = 0; }},
                    UnwritableIcon{"TooTall", [](IconImage& im) { im.height = 257; }},
                    UnwritableIcon{"ThirtyTwoBits", [](IconImage& im) { im.bits_per_pixel = 32; }},
                    UnwritableIcon{"MaskTooShort", [](IconImage& im) { im.and_mask.pop_back(); }},
                    UnwritableIcon{"MaskValueTwo", [](IconImage& im) { im.and_mask[2] = 2; }},
                    UnwritableIcon{"TooFewIndices", [](IconImage& im) { im.indices.pop_back(); }},
                    UnwritableIcon{"EmptyPalette", [](IconImage& im) { im.palette.clear(); }},
                    UnwritableIcon{"PaletteTooLong",
                                   [](IconImage& im) { im.palette.push_back(0); }},
                    UnwritableIcon{"IndexBeyondPalette",
                                   [](IconImage& im) {
                                     // A palette shorter than the depth is allowed, so its length
                                     // isn't the fault here. Zeroing all 16 indices leaves the 3
                                     // as the only one outside 0 to 2.
                                     im.palette.resize(3);
                                     im.indices.assign(16, 0);
                                     im.indices[5] = 3;
                                   }},
                    UnwritableIcon{"TwentyFourBitsWithoutColours",
                                   [](IconImage& im) {
                                     im.bits_per_pixel = 24;
                                     im.colors.clear();
                                   }}),
    [](const testing::TestParamInfo<UnwritableIcon>& info) {
      // The name becomes part of the test's name, where GoogleTest takes only letters, digits and
      // underscores and wants no duplicates.
      return std::string(info.param.name);
    });

TEST(WriteIconFile, RefusesNoImages) { EXPECT_TRUE(WriteIconFile({}).empty()); }

TEST(WriteCursorFile, RefusesBadBitsMaskOrHotSpot) {
  CursorImage good;
  good.xor_bits.assign(1024, 0);
  good.and_mask.assign(1024, 1);
  ASSERT_FALSE(WriteCursorFile(good).empty());
  const std::vector<std::function<void(CursorImage&)>> spoils = {[](CursorImage& c) { c.xor_bits.pop_back(); },
                                                                 [](CursorImage& c) { c.and_mask.push_back(0); },
                                                                 [](CursorImage& c) { c.xor_bits[9] = 2; },
                                                                 [](CursorImage& c) { c.and_mask[9] = 7; },
                                                                 [](CursorImage& c) { c.hot_x = 32; },
                                                                 [](CursorImage& c) { c.hot_y = 40; }};
  for (size_t i = 0; i < spoils.size(); ++i) {
    CursorImage c = good;
    spoils[i](c);
    EXPECT_TRUE(WriteCursorFile(c).empty()) << "spoil " << i;
  }
}

// --- damaged files ---

Bytes GoodIcon() { return HandFile(1, {SmallIcon()}); }
Bytes GoodCursor() { return HandFile(2, {HandCursor(15, 15)}); }

// Changes its own copy, so a call can take a fresh file or wrap another change. The position isn't
// checked and must lie inside the file.
Bytes WithByte(Bytes b, size_t at, uint8_t v) {
  b[at] = v;
  return b;
}

struct Damaged {
  const char* name;
  std::function<Bytes()> make;
};

void PrintTo(const Damaged& c, std::ostream* os) { *os << c.name; }

class ReadIconFileRefuses : public testing::TestWithParam<Damaged> {};

TEST_P(ReadIconFileRefuses, LeavesNoImages) {
  // Starts with two images, so that an empty list afterwards shows the refusal cleared it.
  std::vector<IconImage> images(2);
  EXPECT_EQ(ReadIconFile(GetParam().make(), images), 0);
  EXPECT_TRUE(images.empty());
}

// The small icon's parts: directory 0-21, header 22-61, table 62-125,
// colour rows 126-133, mask rows 134-141.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIconFileRefuses,
    testing::Values(
        Damaged{"Empty", [] { return Bytes{}; }},
        Damaged{"TruncatedInDirectory", [] { return Truncated(GoodIcon(), 4); }},
        Damaged{"TruncatedInEntry", [] { return Truncated(GoodIcon(), 20); }},
        Damaged{"TruncatedInHeader", [] { return Truncated(GoodIcon(), 50); }},
        Damaged{"TruncatedInTable", [] { return Truncated(GoodIcon(), 100); }},
        Damaged{"TruncatedInColourRows", [] { return Truncated(GoodIcon(), 130); }},
        Damaged{"TruncatedInMaskRows", [] { return Truncated(GoodIcon(), 141); }},
        Damaged{"EntrySizeShortOfTheMask", [] { return With32(GoodIcon(), kEntrySize, 119); }},
        Damaged{"ReservedWordSet", [] { return With16(GoodIcon(), 0, 1); }},
        Damaged{"CursorType", [] { return With16(GoodIcon(), kType, 2); }},
        Damaged{"UnknownType", [] { return With16(GoodIcon(), kType, 3); }},
        Damaged{"NoImages", [] { return With16(GoodIcon(), kCount, 0); }},
        Damaged{"MoreEntriesThanTheFileHolds", [] { return With16(GoodIcon(), kCount, 9); }},
        Damaged{"OffsetInsideTheDirectory", [] { return With32(GoodIcon(), kEntryOffset, 6); }},
        Damaged{"OffsetPastTheEnd", [] { return With32(GoodIcon(), kEntryOffset, 5000); }},
        Damaged{"SizePastTheEnd", [] { return With32(GoodIcon(), kEntrySize, 121); }},
        Damaged{
            "HugeOffsetAndSize",
            [] { return With32(With32(GoodIcon(), kEntryOffset, 0xFFFFFFF0u), kEntrySize, 0x20); }},
        Damaged{"UnknownHeaderSize", [] { return With32(GoodIcon(), kDibHeaderSize, 12); }},
        Damaged{"PngImage",
                [] {
                  Bytes b = GoodIcon();
                  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
                  // The 8 signature bytes cover the bitmap header's size and width fields; the
                  // length and the entry stay right, so only the image's own start is wrong.
                  std::copy(png.begin(), png.end(), b.begin() + kImage);
                  return b;
                }},
        Damaged{"RunLengthImage", [] { return With32(GoodIcon(), kDibCompression, 2); }},
        Damaged{"ThirtyTwoBits", [] { return With16(GoodIcon(), kDibBits, 32); }},
        Damaged{"TwoBits", [] { return With16(GoodIcon(), kDibBits, 2); }},
        Damaged{"OddDibHeight", [] { return With32(GoodIcon(), kDibHeight, 5); }},
        Damaged{"NegativeDibHeight", [] { return With32(GoodIcon(), kDibHeight, 0xFFFFFFFCu); }},
        Damaged{"DibWidthNotTheEntryWidth", [] { return With32(GoodIcon(), kDibWidth, 4); }},
        Damaged{"DibHeightNotTwiceTheEntryHeight",
                [] { return WithByte(GoodIcon(), kEntryHeight, 1); }},
        Damaged{"EntryWidthZeroForASmallImage",
                [] { return WithByte(GoodIcon(), kEntryWidth, 0); }},
        Damaged{"MoreColoursThanTheDepthAllows",
                [] { return With32(GoodIcon(), kDibClrUsed, 17); }},
        Damaged{"IndexBeyondAShortTable",
                [] {
                  // Two colours named: the table's third entry, read as
                  // the first pixels, holds index 6.
                  return With32(GoodIcon(), kDibClrUsed, 2);
                }},
        Damaged{"AbsurdColourCountAtTwentyFourBits",
                [] {
                  // Four bytes for each of these colours, counted in 32 bits, wrap to 0xFFFFFFFC;
                  // with the header's 40 the sum would be 36 and seem to fit the file.
                  Bytes b = With16(GoodIcon(), kDibBits, 24);
                  return With32(b, kDibClrUsed, 0xFFFFFFFFu);
                }}),
    [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

class ReadCursorFileRefuses : public testing::TestWithParam<Damaged> {};

TEST_P(ReadCursorFileRefuses, LeavesTheCursorEmpty) {
  CursorImage cursor;
  // Stands for what an earlier read left behind: a refusal must clear the bits and reset the hot
  // spot too.
  cursor.xor_bits = {1};
  cursor.hot_x = 3;
  EXPECT_EQ(ReadCursorFile(GetParam().make(), cursor), 0);
  EXPECT_TRUE(cursor.xor_bits.empty());
  EXPECT_TRUE(cursor.and_mask.empty());
  EXPECT_EQ(cursor.hot_x, 0);
  EXPECT_EQ(cursor.hot_y, 0);
}

// If either file were refused whole, the cases that damage it would pass without testing their
// damage.
TEST(DamagedFileBases, AreReadWhenWhole) {
  std::vector<IconImage> images;
  EXPECT_EQ(ReadIconFile(GoodIcon(), images), 1);
  CursorImage cursor;
  EXPECT_EQ(ReadCursorFile(GoodCursor(), cursor), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCursorFileRefuses,
    testing::Values(
        Damaged{"Empty", [] { return Bytes{}; }},
        Damaged{"Truncated", [] { return Truncated(GoodCursor(), 325); }},
        Damaged{"IconType", [] { return With16(GoodCursor(), kType, 1); }},
        Damaged{"HotSpotXOutside", [] { return With16(GoodCursor(), kEntryHotX, 32); }},
        Damaged{"HotSpotYOutside", [] { return With16(GoodCursor(), kEntryHotY, 0xFFFF); }},
        Damaged{"NotMonochrome",
                [] {
                  HandImage im = HandCursor(1, 1);
                  // Everything fits the new depth, with 16 colours and 32 rows of 32 / 2 = 16
                  // bytes making 512, so that only the depth is left to refuse.
                  im.bits = 4;
                  im.palette = Gradient(16);
                  im.xor_rows.assign(512, 0);
                  return HandFile(2, {im});
                }},
        Damaged{"NotThirtyTwoPixels",
                [] {
                  HandImage im = HandCursor(1, 1);
                  // A consistent 16 by 16 cursor: a row's 2 bytes are padded to 4, so each part
                  // has 16 * 4 = 64, the height is doubled to 32, and the hot spot 1, 1 is inside.
                  // Only the size is left to refuse.
                  im.entry_width = im.entry_height = 16;
                  im.dib_width = 16;
                  im.dib_height = 32;
                  im.xor_rows.assign(64, 0);
                  im.and_rows.assign(64, 0);
                  return HandFile(2, {im});
                }},
        Damaged{"TableOfOneColour", [] { return With32(GoodCursor(), kDibClrUsed, 1); }}),
    [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

}  // namespace
