// Memory gives back the pixels of bitmaps the server has (the fake of
// fake_server.h) and has them again, unchanged, whenever something reads
// them: loaded pictures and resources once selected, frames once the server
// drew them. A resource is decoded again, anything else read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_screen.h"
#include "fake_server.h"
#include "gdi_surfaces.h"
#include "platform/gdi/bitmap_residency.h"
#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/dib_file.h"
#include "platform/winapi.h"

namespace {

constexpr int kWidth = 37;  // rows that end inside a byte and a 16-bit word
constexpr int kHeight = 6;
constexpr int kCell = 6;  // cells of kCell by kCell along the top
constexpr int kResource = 201;
constexpr uint32_t kCyanPixel = 0x00FFFF;
constexpr COLORREF kCyan = 0xFFFF00;

struct Format {
  const char* what;
  uint16_t bits;
  DibCompression compression;
};

constexpr Format kFormats[] = {
    {"1 bit", 1, kDibUncompressed},           {"4 bits", 4, kDibUncompressed},
    {"4 bits run-length", 4, kDibRunLength4}, {"8 bits", 8, kDibUncompressed},
    {"24 bits", 24, kDibUncompressed},
};

// A picture with cyan among its colours, each pixel unlike its neighbours.
std::vector<uint8_t> PictureFile(const Format& format) {
  DibPicture picture;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.bits_per_pixel = format.bits;
  const uint32_t colours = format.bits == 1 ? 2 : format.bits == 4 ? 16 : 200;
  for (uint32_t i = 0; i < colours; ++i) {
    picture.palette.push_back(i == 1 ? kCyanPixel : 0x0A1B2Cu * (i + 1) & 0xFFFFFF);
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t index = static_cast<uint32_t>(x * 7 + y * 3) % colours;
      if (format.bits == 24) {
        picture.colors.push_back(index % 3 == 1 ? kCyanPixel : 0x030507u * (x + 9 * y));
      } else {
        picture.indices.push_back(static_cast<uint8_t>(index));
      }
    }
  }
  return WriteDib(picture, format.compression);
}

enum class From { kResource, kFile };

HBITMAP Load(const std::vector<uint8_t>& file, From from) {
  if (from == From::kFile) {
    int32_t bits = 0;
    return DecodeBitmapFile(file, bits);
  }
  OverrideBitmapResource(kResource, file);
  return LoadBitmapA(nullptr, MAKEINTRESOURCEA(kResource));
}

// Nothing left of the storage, capacity included.
bool Absent(HBITMAP bitmap) {
  const GdiBitmap& record = *LiveBitmap(bitmap);
  return record.pixels_absent && record.colours.capacity() == 0 && record.indices.capacity() == 0 &&
         record.bits.capacity() == 0;
}

// The pixels, had again first when memory gave them back.
std::vector<uint32_t> Pixels(HBITMAP bitmap) {
  MakeMemoryCurrent(*LiveBitmap(bitmap));
  return PixelsOf(bitmap);
}

std::vector<uint8_t> DibBits(HBITMAP bitmap) {
  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
  } info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint8_t> bits(8 * kHeight);
  EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, kHeight, bits.data(),
                      reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
            kHeight);
  return bits;
}

struct Loaded {
  TestSurface sheet;
  std::vector<uint32_t> pixels;  // as loaded
  std::vector<uint8_t> dib_bits;
};

// The pixels as loaded are those of a load while the server does not draw
// (a run-length picture loaded while it does goes straight to the server).
void LoadAndSelect(Loaded& loaded, const Format& format, From from) {
  FakeServer& server = TheFakeServer();
  const bool draws = server.draws;
  server.draws = false;
  HBITMAP in_memory = Load(PictureFile(format), from);
  ASSERT_NE(in_memory, nullptr);
  loaded.pixels = PixelsOf(in_memory);
  loaded.dib_bits = DibBits(in_memory);
  DeleteObject(in_memory);
  server.draws = draws;
  loaded.sheet.bitmap = Load(PictureFile(format), from);
  ASSERT_NE(loaded.sheet.bitmap, nullptr);
  loaded.sheet.dc = CreateCompatibleDC(nullptr);
  loaded.sheet.stock = SelectObject(loaded.sheet.dc, loaded.sheet.bitmap);
}

TEST(GivenBack, EveryFormatReadsAsLoadedOnceGivenBack) {
  for (const Format& format : kFormats) {
    for (From from : {From::kResource, From::kFile}) {
      SCOPED_TRACE(std::string(format.what) + (from == From::kFile ? ", from a file" : ""));
      FakeServer& server = ResetFakeServer();
      Loaded loaded;
      LoadAndSelect(loaded, format, from);
      // A 1-bit picture from a file is not one to go up on its own: kept.
      const bool given_back = from == From::kResource || format.bits != 1;
      EXPECT_EQ(Absent(loaded.sheet.bitmap), given_back);
      BITMAP size{};
      ASSERT_EQ(GetObjectA(loaded.sheet.bitmap, sizeof size, &size), int{sizeof size});
      EXPECT_EQ(size.bmWidth, kWidth);
      EXPECT_EQ(size.bmHeight, kHeight);
      EXPECT_EQ(size.bmBitsPixel, format.bits == 1 ? 1 : 32);
      EXPECT_EQ(DibBits(loaded.sheet.bitmap), loaded.dib_bits);
      // Had again for the read, given back once it is done.
      EXPECT_EQ(Absent(loaded.sheet.bitmap), given_back);
      EXPECT_EQ(Pixels(loaded.sheet.bitmap), loaded.pixels);
      // Decoded again from the resource; a file's picture read back.
      EXPECT_EQ(server.read_backs, from == From::kFile && given_back ? 2 : 0);
    }
  }
  ClearBitmapOverrides();
}

// A run-length resource loaded while the server draws goes up a band of
// rows at a time and never into memory; selected, it sends nothing more.
TEST(GivenBack, ARunLengthResourceGoesUpInBands) {
  const Format format{"4 bits run-length", 4, kDibRunLength4};
  DibPicture tall;
  tall.width = kWidth;
  tall.height = 70;  // several bands
  tall.bits_per_pixel = 4;
  for (uint32_t i = 0; i < 16; ++i) tall.palette.push_back(0x0F0E0Du * i);
  for (int i = 0; i < kWidth * 70; ++i) tall.indices.push_back(static_cast<uint8_t>(i / 5 % 16));
  FakeServer& server = ResetFakeServer();
  server.draws = false;
  OverrideBitmapResource(kResource, WriteDib(tall, kDibRunLength4));
  HBITMAP in_memory = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kResource));
  ASSERT_NE(in_memory, nullptr);
  const std::vector<uint32_t> expected = PixelsOf(in_memory);
  DeleteObject(in_memory);
  server.draws = true;
  TestSurface sheet;
  sheet.bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kResource));
  ASSERT_NE(sheet.bitmap, nullptr);
  EXPECT_TRUE(Absent(sheet.bitmap));
  const int bands = server.uploads;
  EXPECT_GT(bands, 1);
  EXPECT_EQ(server.uploaded_pixels, kWidth * 70);
  EXPECT_EQ(LiveTwins(), 1);  // the band's twin went
  sheet.dc = CreateCompatibleDC(nullptr);
  sheet.stock = SelectObject(sheet.dc, sheet.bitmap);
  EXPECT_EQ(server.uploads, bands);
  server.draws = false;  // what the server has, read back, is the picture
  LiveBitmap(sheet.bitmap)->resource = 0;
  EXPECT_EQ(Pixels(sheet.bitmap), expected);
  EXPECT_EQ(server.read_backs, 1);

  // A damaged file is refused as in memory.
  server.draws = true;
  std::vector<uint8_t> damaged = PictureFile(format);
  damaged.resize(damaged.size() - 2);  // no end-of-bitmap code
  OverrideBitmapResource(kResource, damaged);
  EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(kResource)), nullptr);
  EXPECT_EQ(LiveTwins(), 1);
  ClearBitmapOverrides();
}

// The cat's copies out of a sheet: a cell, mirrored, enlarged, and the
// cell's colour-key mask (keyed from the sheet's pixels, through the
// sprite the cell was copied into).
struct Copies {
  TestSurface frame, mirrored, enlarged, mask;
};

void CopyCells(Copies& copies, HDC sheet) {
  const std::vector<uint32_t> blank(kCell * kCell * 4, 0);
  MakeColourSurface(copies.frame, kCell, kCell, {blank.begin(), blank.begin() + kCell * kCell});
  MakeColourSurface(copies.mirrored, kCell, kCell, {blank.begin(), blank.begin() + kCell * kCell});
  MakeColourSurface(copies.enlarged, 2 * kCell, 2 * kCell, blank);
  MakeMonoSurface(copies.mask, kCell, kCell, std::vector<int>(kCell * kCell, 0));
  ASSERT_TRUE(BitBlt(copies.frame.dc, 0, 0, kCell, kCell, sheet, kCell, 0, SRCCOPY));
  ASSERT_TRUE(StretchBlt(copies.mirrored.dc, 0, 0, kCell, kCell, sheet, 3 * kCell - 1, 0, -kCell,
                         kCell, SRCCOPY));
  ASSERT_TRUE(StretchBlt(copies.enlarged.dc, 0, 0, 2 * kCell, 2 * kCell, sheet, 4 * kCell, 0, kCell,
                         kCell, SRCCOPY));
  SetBkColor(copies.frame.dc, kCyan);
  ASSERT_TRUE(BitBlt(copies.mask.dc, 0, 0, kCell, kCell, copies.frame.dc, 0, 0, SRCCOPY));
}

std::vector<uint32_t> Drawn(Copies& copies) {
  std::vector<uint32_t> all;
  for (TestSurface* surface : {&copies.frame, &copies.mirrored, &copies.enlarged, &copies.mask}) {
    const std::vector<uint32_t> pixels = Pixels(surface->bitmap);
    all.insert(all.end(), pixels.begin(), pixels.end());
  }
  return all;
}

// Drawn on the server from a sheet memory gave back, the copies are what
// memory draws from the sheet as loaded; the server's copies of the frames
// leave them no pixels in memory, and the sheet gives back again what the
// key mask needed of it.
TEST(GivenBack, CopiesFromAGivenBackSheetAreThoseOfMemory) {
  ResetFakeScreen(8, 8, 0);
  for (const Format& format : kFormats) {
    if (format.bits == 1) continue;  // a mask sheet: never copied from
    for (From from : {From::kResource, From::kFile}) {
      SCOPED_TRACE(std::string(format.what) + (from == From::kFile ? ", from a file" : ""));
      ResetFakeServer().draws = false;
      Loaded in_memory;
      LoadAndSelect(in_memory, format, from);
      Copies expected;
      CopyCells(expected, in_memory.sheet.dc);

      FakeServer& server = ResetFakeServer();
      Loaded loaded;
      LoadAndSelect(loaded, format, from);
      ASSERT_TRUE(Absent(loaded.sheet.bitmap));
      Copies copies;
      CopyCells(copies, loaded.sheet.dc);
      EXPECT_GT(server.copies, 3);
      EXPECT_TRUE(Absent(loaded.sheet.bitmap));
      EXPECT_TRUE(Absent(copies.frame.bitmap));
      EXPECT_TRUE(Absent(copies.enlarged.bitmap));
      EXPECT_TRUE(LiveBitmap(loaded.sheet.bitmap)->key_mask->pixels_absent);
      EXPECT_EQ(Drawn(copies), Drawn(expected));

      // The server stops drawing: memory copies from the sheet as loaded.
      server.draws = false;
      ASSERT_TRUE(
          BitBlt(copies.frame.dc, 0, 0, kCell, kCell, loaded.sheet.dc, 2 * kCell, 0, SRCCOPY));
      ASSERT_TRUE(
          BitBlt(expected.frame.dc, 0, 0, kCell, kCell, in_memory.sheet.dc, 2 * kCell, 0, SRCCOPY));
      EXPECT_EQ(Pixels(copies.frame.bitmap), Pixels(expected.frame.bitmap));
    }
  }
  ClearBitmapOverrides();
}

// Only what the server or the resource can give again goes: a bitmap drawn
// in memory keeps its pixels when it goes up, and a loaded picture keeps
// them while the server does not draw.
TEST(GivenBack, MemoryKeepsWhatOnlyItHas) {
  ResetFakeScreen(8, 8, 0);
  const Format format{"8 bits", 8, kDibUncompressed};
  FakeServer& server = ResetFakeServer();
  TestSurface drawn, copy;
  MakeColourSurface(drawn, kCell, kCell, std::vector<uint32_t>(kCell * kCell, 0x123456));
  MakeColourSurface(copy, kCell, kCell, std::vector<uint32_t>(kCell * kCell, 0));
  ASSERT_TRUE(BitBlt(copy.dc, 0, 0, kCell, kCell, drawn.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(server.uploads, 1);
  EXPECT_FALSE(LiveBitmap(drawn.bitmap)->pixels_absent);

  server.draws = false;
  Loaded loaded;
  LoadAndSelect(loaded, format, From::kResource);
  EXPECT_FALSE(LiveBitmap(loaded.sheet.bitmap)->pixels_absent);
  ClearBitmapOverrides();
}

}  // namespace
