// Bitmaps: what each way of making one gives (GetObjectA), LoadBitmapA of
// .bmp files put in place for a resource number, and GetDIBits in the layout
// the region modes read the mask sheet in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi_surfaces.h"
#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/dib_file.h"
#include "platform/winapi.h"

namespace {

// A BITMAPINFO with room for the two-entry colour table, as the program
// allocates it.
struct MonoInfo {
  // The header has to come first with the colours right behind it, because AsInfo passes the whole
  // struct off as a BITMAPINFO.
  BITMAPINFOHEADER header;
  RGBQUAD colours[2];
};

// Everything not set here is zero, so a white colour entry or a biSizeImage found later must have
// been written by GetDIBits. A positive height asks for rows from the bottom up, a negative one
// for rows from the top down.
MonoInfo MonoRequest(int width, int height) {
  MonoInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  return info;
}

BITMAPINFO* AsInfo(MonoInfo& info) { return reinterpret_cast<BITMAPINFO*>(&info); }

// RGBQUAD keeps blue in its first byte. Packing the parts as 0x00RRGGBB lets the tests compare
// with the same literals they use for pixels.
uint32_t EntryColour(const RGBQUAD& entry) {
  return (entry.rgbRed << 16) | (entry.rgbGreen << 8) | entry.rgbBlue;
}

// The leftmost pixel sits in the highest bit of its byte: x 9 is in byte 1, shifted down by 6. The
// line is counted as stored in the buffer, which for a bottom-up request is not the picture's y.
int DibBit(const std::vector<uint8_t>& bits, int stride, int line, int x) {
  return (bits[line * stride + x / 8] >> (7 - x % 8)) & 1;
}

// GetObjectA returns the number of bytes it wrote, so anything but the full size marks a failure
// here, and the caller then sees a zeroed description.
BITMAP Describe(HBITMAP bitmap) {
  BITMAP description{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof(description), &description),
            static_cast<int>(sizeof(BITMAP)));
  return description;
}

TEST(Bitmaps, EachKindDescribesItself) {
  TestSurface colour_holder;
  MakeColourSurface(colour_holder, 1, 1, {0});
  // A new memory context holds a 1 by 1 monochrome bitmap until another is selected, so a bitmap
  // compatible with it has 1 bit per pixel and not the screen's 32.
  HDC fresh = CreateCompatibleDC(nullptr);
  struct Case {
    const char* what;
    HBITMAP bitmap;
    LONG width, height, width_bytes;
    WORD bits_per_pixel;
  };
  // Rows in memory are padded to 2 bytes, unlike the 4 bytes GetDIBits uses: 50 bits need 7 bytes
  // and take 8, 17 bits need 3 and take 4. A 32-bit row of 500 pixels takes 2000. A request
  // without area still gives a 1 by 1 monochrome bitmap. The bitmaps are made while the table is
  // built, and the loop deletes them.
  const Case cases[] = {
      {"compatible with the screen", CreateCompatibleBitmap(nullptr, 500, 850), 500, 850, 2000, 32},
      {"compatible with a colour surface", CreateCompatibleBitmap(colour_holder.dc, 3, 2), 3, 2, 12,
       32},
      {"compatible with a fresh memory context", CreateCompatibleBitmap(fresh, 3, 2), 3, 2, 2, 1},
      {"no area", CreateCompatibleBitmap(nullptr, 0, 5), 1, 1, 2, 1},
      {"1 bit, rows padded to 2 bytes", CreateBitmap(50, 50, 1, 1, nullptr), 50, 50, 8, 1},
      {"1 bit, 17 wide", CreateBitmap(17, 3, 1, 1, nullptr), 17, 3, 4, 1},
      {"32 bits", CreateBitmap(5, 1, 1, 32, nullptr), 5, 1, 20, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.bitmap, nullptr);
    const BITMAP description = Describe(c.bitmap);
    EXPECT_EQ(description.bmWidth, c.width);
    EXPECT_EQ(description.bmHeight, c.height);
    EXPECT_EQ(description.bmWidthBytes, c.width_bytes);
    EXPECT_EQ(description.bmPlanes, 1);
    EXPECT_EQ(description.bmBitsPixel, c.bits_per_pixel);
    EXPECT_EQ(DeleteObject(c.bitmap), TRUE);
  }
  DeleteDC(fresh);
}

TEST(Bitmaps, RefusedRequests) {
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(-4, 4, 1, 1, nullptr), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, -1), nullptr);
  // The product of the sides is 2 to the power 40, which would wrap to zero in 32 bits, so the
  // size has to be refused before it is used for an allocation.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 1 << 20, 1 << 20), nullptr);
  // A region is a valid object of another kind, so the handle's kind must be checked and not just
  // whether it is null.
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  BITMAP description{};
  EXPECT_EQ(GetObjectA(region, sizeof(description), &description), 0);
  DeleteObject(region);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  // Without a buffer the call reports the size needed. With a buffer one byte too small it gives 0
  // rather than a partial description.
  EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(GetObjectA(bitmap, sizeof(description) - 1, &description), 0);
  DeleteObject(bitmap);
}

class LoadBitmapTest : public ::testing::Test {
 protected:
  // A picture put in place for a number is not tied to any handle, so it would still be there for
  // a later test that loads the same number.
  void TearDown() override { ClearBitmapOverrides(); }

  static HBITMAP Load(int number) { return LoadBitmapA(nullptr, MAKEINTRESOURCEA(number)); }
};

TEST_F(LoadBitmapTest, SixteenColourSheetBecomesScreenColours) {
  DibPicture picture;
  // Three pixels of 4 bits end in the middle of a byte, so the decoder must drop the unused half
  // before the row's padding.
  picture.width = 3;
  picture.height = 2;
  picture.bits_per_pixel = 4;
  picture.palette.assign(16, 0x000000);
  picture.palette[1] = 0x123456;
  picture.palette[15] = 0x00FFFF;
  picture.indices = {15, 1, 0, 1, 15, 15};
  // The stored form must not show in the result: the plain and the run-length file have to give
  // the same pixels in the same order, top row first.
  for (DibCompression compression : {kDibUncompressed, kDibRunLength4}) {
    OverrideBitmapResource(103, WriteDib(picture, compression));
    HBITMAP sheet = Load(103);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Describe(sheet).bmBitsPixel, 32);
    EXPECT_EQ(PixelsOf(sheet), (std::vector<uint32_t>{0x00FFFF, 0x123456, 0x000000,  //
                                                      0x123456, 0x00FFFF, 0x00FFFF}));
    DeleteObject(sheet);
  }
}

// A loaded 16-colour sheet is kept paletted; copies from it, mirrored or
// combined, and copies into it give what its colours would.
TEST_F(LoadBitmapTest, PalettedSheetCopiesLikeItsColours) {
  DibPicture picture;
  picture.width = 3;
  picture.height = 1;
  picture.bits_per_pixel = 4;
  picture.palette.assign(16, 0x000000);
  // These two colours share no bits, so an OR of them could not pass for a plain copy of either.
  picture.palette[1] = 0x0F0F0F;
  picture.palette[2] = 0xF0F0F0;
  picture.indices = {1, 2, 0};
  OverrideBitmapResource(103, WriteDib(picture, kDibRunLength4));
  TestSurface sheet, target;
  sheet.bitmap = Load(103);
  ASSERT_NE(sheet.bitmap, nullptr);
  sheet.dc = CreateCompatibleDC(nullptr);
  // SelectObject hands back the bitmap the context held before, which is kept beside the loaded
  // one.
  sheet.stock = SelectObject(sheet.dc, sheet.bitmap);
  MakeColourSurface(target, 3, 1, {0x00FF00, 0x00FF00, 0x00FF00});
  // A negative width walks left from the starting column, here 2, 1, 0, so the indices 1, 2, 0
  // arrive as the colours of 0, 2, 1.
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 3, 1, sheet.dc, 2, 0, -3, 1, SRCCOPY));
  EXPECT_EQ(PixelsOf(target.bitmap), (std::vector<uint32_t>{0x000000, 0xF0F0F0, 0x0F0F0F}));
  // The target holds the mirrored row at this point. Its first pixel, black, takes 0x0F0F0F from
  // the sheet, and its last keeps 0x0F0F0F because the sheet is black there.
  ASSERT_TRUE(BitBlt(target.dc, 0, 0, 3, 1, sheet.dc, 0, 0, SRCPAINT));
  EXPECT_EQ(PixelsOf(target.bitmap), (std::vector<uint32_t>{0x0F0F0F, 0xF0F0F0, 0x0F0F0F}));
  // Columns 1 and 2 move onto 0 and 1 of the same bitmap. Column 2 is not written and keeps its
  // black.
  ASSERT_TRUE(BitBlt(sheet.dc, 0, 0, 2, 1, sheet.dc, 1, 0, SRCCOPY));  // into itself
  EXPECT_EQ(PixelsOf(sheet.bitmap), (std::vector<uint32_t>{0xF0F0F0, 0x000000, 0x000000}));
  EXPECT_EQ(Describe(sheet.bitmap).bmBitsPixel, 32);
}

TEST_F(LoadBitmapTest, OneBitPictureStaysOneBit) {
  DibPicture picture;
  // Ten pixels spill into a second byte, and the set bits at both ends of the first row would
  // expose a wrong bit order or a lost tail.
  picture.width = 10;
  picture.height = 2;
  picture.bits_per_pixel = 1;
  picture.palette = {0x000000, 0xFFFFFF};
  picture.indices = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
                     0, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  OverrideBitmapResource(107, WriteDib(picture, kDibUncompressed));
  HBITMAP mask = Load(107);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(Describe(mask).bmBitsPixel, 1);
  // For a 1-bit bitmap PixelsOf gives the stored bits and not colours, so the result can be
  // compared with the indices.
  EXPECT_EQ(PixelsOf(mask), std::vector<uint32_t>(picture.indices.begin(), picture.indices.end()));
  DeleteObject(mask);
}

TEST_F(LoadBitmapTest, MissingOrMalformedFilesGiveNothing) {
  DibPicture picture;
  picture.width = 2;
  picture.height = 2;
  picture.bits_per_pixel = 24;
  picture.colors = {1, 2, 3, 4};
  std::vector<uint8_t> file = WriteDib(picture, kDibUncompressed);
  OverrideBitmapResource(110, file);
  // The complete file is loaded first, so that the later refusal can be put down to the missing
  // bytes alone.
  HBITMAP whole = Load(110);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(PixelsOf(whole), (std::vector<uint32_t>{1, 2, 3, 4}));
  DeleteObject(whole);
  // A row of two 24-bit pixels takes 6 bytes and is padded to 8. Removing 3 bytes therefore cuts
  // into pixel data, where removing 2 would cost just the padding.
  file.resize(file.size() - 3);  // the last row cut short
  OverrideBitmapResource(110, file);
  EXPECT_EQ(Load(110), nullptr);
  OverrideBitmapResource(111, {});
  EXPECT_EQ(Load(111), nullptr);
  EXPECT_EQ(Load(0), nullptr);
  // A resource asked for by name instead of by number also gives null.
  EXPECT_EQ(LoadBitmapA(nullptr, "SHEET"), nullptr);
}

TEST(GetDIBitsTest, MaskSheetRowsAreBottomUpAndPaddedToFourBytes) {
  // 500 bits fill 62 bytes and half of the next. Padding to a multiple of 4 makes the stride 64.
  constexpr int kWidth = 500, kHeight = 3, kStride = 64;
  std::vector<int> pattern;
  for (int y = 0; y < kHeight; ++y) {
    // Set bits start at x 0 in row 0, at x 1 in row 1 and at x 2 in row 2, so rows in the wrong
    // order cannot match. The period of 3 does not line up with bytes, so shifted bits show as
    // well.
    for (int x = 0; x < kWidth; ++x) pattern.push_back((x + 2 * y) % 3 == 0 ? 1 : 0);
  }
  TestSurface mask;
  MakeMonoSurface(mask, kWidth, kHeight, pattern);
  MonoInfo info = MonoRequest(kWidth, kHeight);
  // The filler has bits set where the padding will be, so the zero checks below prove that the
  // padding is written and not merely left alone.
  std::vector<uint8_t> bits(kStride * kHeight, 0xAA);
  ASSERT_EQ(GetDIBits(mask.dc, mask.bitmap, 0, kHeight, bits.data(), AsInfo(info), DIB_RGB_COLORS),
            kHeight);
  for (int line = 0; line < kHeight; ++line) {
    const int y = kHeight - 1 - line;
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(DibBit(bits, kStride, line, x), pattern[y * kWidth + x]) << x << "," << y;
    }
    EXPECT_EQ(bits[line * kStride + 62] & 0x0F, 0);  // past pixel 499
    EXPECT_EQ(bits[line * kStride + 63], 0);
  }
  EXPECT_EQ(EntryColour(info.colours[0]), 0x000000u);
  EXPECT_EQ(EntryColour(info.colours[1]), 0xFFFFFFu);
  EXPECT_EQ(info.header.biSizeImage, static_cast<DWORD>(kStride * kHeight));
}

TEST(GetDIBitsTest, LoadedMaskKeepsItsPalette) {
  DibPicture picture;
  picture.width = 4;
  picture.height = 1;
  picture.bits_per_pixel = 1;
  picture.palette = {0xFFFFFF, 0x000000};  // white first: the program reads 0 bits as opaque
  picture.indices = {0, 1, 1, 0};
  OverrideBitmapResource(107, WriteDib(picture, kDibUncompressed));
  HBITMAP mask = LoadBitmapA(nullptr, MAKEINTRESOURCEA(107));
  // The bitmap is already loaded and no longer needs the file. Clearing before the first ASSERT
  // means that an early return cannot leave the picture in place.
  ClearBitmapOverrides();
  ASSERT_NE(mask, nullptr);
  MonoInfo info = MonoRequest(4, 1);
  std::vector<uint8_t> bits(4, 0);
  // A null context is accepted here, as the 1-bit bitmap brings its own two colours.
  ASSERT_EQ(GetDIBits(nullptr, mask, 0, 1, bits.data(), AsInfo(info), DIB_RGB_COLORS), 1);
  // The indices 0, 1, 1, 0 fill the top four bits, giving 0x60. The bits come out as stored
  // although white is entry 0, so a reader must take their meaning from the colour table.
  EXPECT_EQ(bits[0], 0x60);
  EXPECT_EQ(EntryColour(info.colours[0]), 0xFFFFFFu);
  EXPECT_EQ(EntryColour(info.colours[1]), 0x000000u);
  DeleteObject(mask);
}

TEST(GetDIBitsTest, ColourPixelsGiveOneWhereNearerWhite) {
  TestSurface picture;
  // The two greys lie on either side of the middle: 0x80 counts as white and 0x7F as black. The
  // bits 1, 0, 1, 0 make 0xA0.
  MakeColourSurface(picture, 4, 1, {0xFFFFFF, 0x000000, 0x808080, 0x7F7F7F});
  MonoInfo info = MonoRequest(4, 1);
  std::vector<uint8_t> bits(4, 0);
  ASSERT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 1, bits.data(), AsInfo(info), DIB_RGB_COLORS),
            1);
  EXPECT_EQ(bits[0], 0xA0);
  EXPECT_EQ(EntryColour(info.colours[0]), 0x000000u);
  EXPECT_EQ(EntryColour(info.colours[1]), 0xFFFFFFu);
}

TEST(GetDIBitsTest, LinesTopDownAndRefusals) {
  TestSurface mask;
  MakeMonoSurface(mask, 2, 3, {1, 0, 0, 1, 1, 1});  // rows 0x80, 0x40, 0xC0
  // Three lines of 4 bytes each, filled with a pattern so that a line the call does not write can
  // be recognised.
  std::vector<uint8_t> bits(12, 0xAA);
  MonoInfo info = MonoRequest(2, 3);
  // Scan lines 1 and 2 of a bottom-up picture are the rows 1 and 0.
  ASSERT_EQ(GetDIBits(mask.dc, mask.bitmap, 1, 5, bits.data(), AsInfo(info), DIB_RGB_COLORS), 2);
  EXPECT_EQ(bits[0], 0x40);
  EXPECT_EQ(bits[4], 0x80);
  EXPECT_EQ(bits[8], 0xAA);  // untouched
  // With a negative height the first line in the buffer is the picture's top row.
  info = MonoRequest(2, -3);
  ASSERT_EQ(GetDIBits(mask.dc, mask.bitmap, 0, 3, bits.data(), AsInfo(info), DIB_RGB_COLORS), 3);
  EXPECT_EQ((std::vector<uint8_t>{bits[0], bits[4], bits[8]}),
            (std::vector<uint8_t>{0x80, 0x40, 0xC0}));
  info = MonoRequest(2, 3);
  // With no buffer for the bits the call still fills in the header and colours and returns the
  // line count. The request was made afresh just before, so the white entry comes from this call.
  EXPECT_EQ(GetDIBits(mask.dc, mask.bitmap, 0, 3, nullptr, AsInfo(info), DIB_RGB_COLORS), 3);
  EXPECT_EQ(EntryColour(info.colours[1]), 0xFFFFFFu);

  struct Refusal {
    const char* what;
    int width, height, bit_count, first_line;
    UINT usage;
  };
  // Each row changes one thing from the request accepted above. Lines run from 0 to 2, so a first
  // line of 3 leaves nothing to read.
  const Refusal refusals[] = {
      {"24 bits", 2, 3, 24, 0, DIB_RGB_COLORS},
      {"other width", 3, 3, 1, 0, DIB_RGB_COLORS},
      {"other height", 2, 4, 1, 0, DIB_RGB_COLORS},
      {"past the last line", 2, 3, 1, 3, DIB_RGB_COLORS},
      {"palette indices", 2, 3, 1, 0, 1},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    info = MonoRequest(r.width, r.height);
    info.header.biBitCount = static_cast<WORD>(r.bit_count);
    EXPECT_EQ(GetDIBits(mask.dc, mask.bitmap, r.first_line, 3, bits.data(), AsInfo(info), r.usage),
              0);
  }
  EXPECT_EQ(GetDIBits(mask.dc, mask.bitmap, 0, 3, bits.data(), nullptr, DIB_RGB_COLORS), 0);
  // After the loop info holds an ordinary 2 by 3 request, because the last row of the table
  // differed in its usage argument alone. The null bitmap is thus the sole cause of this refusal.
  EXPECT_EQ(GetDIBits(mask.dc, nullptr, 0, 3, bits.data(), AsInfo(info), DIB_RGB_COLORS), 0);
}

}  // namespace
