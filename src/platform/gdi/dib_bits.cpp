// GetDIBits for the one form the program reads: 1 bit per pixel, BI_RGB,
// DIB_RGB_COLORS, the bitmap's own width and height (bottom-up for a positive
// height, top-down for a negative one), rows padded to 4 bytes, and the
// two-entry colour table written after the header.
//
// A 1-bit bitmap gives its bits as they are, with the palette it was loaded
// with (black and white unless its file said otherwise). A colour bitmap
// gives 1 where a pixel is nearer white than black (red + green + blue above
// 382), with the table black, white.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/bitmap_residency.h"
#include "platform/gdi/gdi_objects.h"

namespace {

bool IsSupportedRequest(const BITMAPINFOHEADER& header, const GdiBitmap& bitmap, UINT usage) {
  return usage == DIB_RGB_COLORS && header.biPlanes == 1 && header.biBitCount == 1 &&
         header.biCompression == BI_RGB && header.biWidth == bitmap.width &&
         std::abs(int64_t{header.biHeight}) == bitmap.height;
}

RGBQUAD TableEntry(uint32_t colour) {
  return {static_cast<BYTE>(colour & 0xFF), static_cast<BYTE>((colour >> 8) & 0xFF),
          static_cast<BYTE>((colour >> 16) & 0xFF), 0};
}

// The table lies past the one entry BITMAPINFO declares, in room the caller
// provides.
void WriteColourTable(BITMAPINFO& info, const GdiBitmap& bitmap) {
  const RGBQUAD table[2] = {TableEntry(bitmap.bits_per_pixel == 1 ? bitmap.palette[0] : 0x000000),
                            TableEntry(bitmap.bits_per_pixel == 1 ? bitmap.palette[1] : 0xFFFFFF)};
  std::memcpy(reinterpret_cast<uint8_t*>(&info) + offsetof(BITMAPINFO, bmiColors), table,
              sizeof(table));
}

void WriteMonochromeRow(const GdiBitmap& bitmap, int y, uint8_t* row) {
  const int used = (bitmap.width + 7) / 8;
  std::memcpy(row, &bitmap.bits[static_cast<size_t>(y) * bitmap.width_bytes], used);
  if (bitmap.width % 8 != 0) row[used - 1] &= static_cast<uint8_t>(0xFF00 >> (bitmap.width % 8));
}

uint32_t ColourAt(const GdiBitmap& bitmap, int x, int y) {
  if (IsPaletted(bitmap)) {
    const size_t row_bytes = IndexRowBytes(bitmap.width, bitmap.bits_per_pixel);
    return bitmap.colour_table[IndexAt(&bitmap.indices[static_cast<size_t>(y) * row_bytes], x,
                                       bitmap.bits_per_pixel)];
  }
  return bitmap.colours[static_cast<size_t>(y) * bitmap.width + x];
}

void WriteColourRow(const GdiBitmap& bitmap, int y, uint8_t* row) {
  for (int x = 0; x < bitmap.width; ++x) {
    const uint32_t colour = ColourAt(bitmap, x, y);
    const uint32_t sum = (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
    if (sum > 382) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
}

}  // namespace

int GetDIBits(HDC context, HBITMAP bitmap, UINT first_line, UINT lines, LPVOID bits,
              BITMAPINFO* info, UINT usage) {
  if (FaultShouldFail("GetDIBits")) return 0;
  GdiBitmap* record = LiveBitmap(bitmap);
  if (record == nullptr || info == nullptr) return 0;
  if (context != nullptr && LiveContext(context) == nullptr) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  if (!IsSupportedRequest(header, *record, usage)) return 0;
  const uint32_t height = static_cast<uint32_t>(record->height);
  if (first_line >= height) return 0;
  const uint32_t count = lines < height - first_line ? lines : height - first_line;
  const size_t stride = static_cast<size_t>((record->width + 31) / 32) * 4;
  header.biSizeImage = static_cast<DWORD>(stride * height);
  WriteColourTable(*info, *record);
  if (bits == nullptr) return static_cast<int>(count);
  MakeMemoryCurrent(*record);
  const bool bottom_up = header.biHeight > 0;
  for (uint32_t line = first_line; line < first_line + count; ++line) {
    uint8_t* row = static_cast<uint8_t*>(bits) + (line - first_line) * stride;
    std::memset(row, 0, stride);
    const int y = static_cast<int>(bottom_up ? height - 1 - line : line);
    if (record->bits_per_pixel == 1) {
      WriteMonochromeRow(*record, y, row);
    } else {
      WriteColourRow(*record, y, row);
    }
  }
  MemoryReadDone(*record);
  return static_cast<int>(count);
}
