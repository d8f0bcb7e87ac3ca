/*
 * Builds bitmaps from plain pixel lists for tests and reads their pixels back without any drawing
 * call. Both makers check the list's length, create the bitmap and hand it to Select, which puts
 * it in a new memory context and leaves the surface to delete both. PixelsOf collects what PixelOf
 * decodes straight from the bitmap's live record.
 */
#include "gdi_surfaces.h"

#include <gtest/gtest.h>

namespace {

void Select(TestSurface& surface, HBITMAP bitmap) {
  surface.Release();
  ASSERT_NE(bitmap, nullptr);
  // Stored before the context is made, so that Release still deletes the bitmap if a later
  // assertion returns early.
  surface.bitmap = bitmap;
  surface.dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(surface.dc, nullptr);
  surface.stock = SelectObject(surface.dc, bitmap);
  ASSERT_NE(surface.stock, nullptr);
}

}  // namespace

void MakeColourSurface(TestSurface& surface, int width, int height,
                       const std::vector<uint32_t>& pixels) {
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
  Select(surface, CreateBitmap(width, height, 1, 32, pixels.data()));
}

void MakeMonoSurface(TestSurface& surface, int width, int height, const std::vector<int>& bits) {
  ASSERT_EQ(bits.size(), static_cast<size_t>(width) * height);
  // A width of 17 gives 32 / 16 * 2 = 4 bytes.
  const int row_bytes = (width + 15) / 16 * 2;  // rows of CreateBitmap's bits are word-aligned
  std::vector<uint8_t> packed(static_cast<size_t>(row_bytes) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (bits[y * width + x] != 0) packed[y * row_bytes + x / 8] |= 0x80 >> (x % 8);
    }
  }
  Select(surface, CreateBitmap(width, height, 1, 1, packed.data()));
}

uint32_t PixelOf(HBITMAP bitmap, int x, int y) {
  const GdiBitmap* record = LiveBitmap(bitmap);
  if (record->bits_per_pixel == 32) return record->colours[y * record->width + x];
  if (IsPaletted(*record)) {
    const size_t row_bytes = IndexRowBytes(record->width, record->bits_per_pixel);
    return record
        ->colour_table[IndexAt(&record->indices[y * row_bytes], x, record->bits_per_pixel)];
  }
  // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
  return (record->bits[y * record->width_bytes + x / 8] >> (7 - x % 8)) & 1;
}

std::vector<uint32_t> PixelsOf(HBITMAP bitmap) {
  const GdiBitmap* record = LiveBitmap(bitmap);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < record->height; ++y) {
    for (int x = 0; x < record->width; ++x) pixels.push_back(PixelOf(bitmap, x, y));
  }
  return pixels;
}
