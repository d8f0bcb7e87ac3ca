// Bitmap creation and the BITMAP description of one.
#include <cstring>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// Like the platform, a bitmap with no area is a 1 by 1 monochrome one.
GdiBitmap* NewBitmapOrDot(int width, int height, uint16_t bits_per_pixel) {
  if (width == 0 || height == 0) return NewBitmap(1, 1, 1);
  return NewBitmap(width, height, bits_per_pixel);
}

void CopyRows(GdiBitmap& bitmap, const void* bits) {
  if (bits == nullptr) return;
  if (bitmap.bits_per_pixel == 1) {
    std::memcpy(bitmap.bits.data(), bits, bitmap.bits.size());
    return;
  }
  std::memcpy(bitmap.colours.data(), bits, bitmap.colours.size() * sizeof(uint32_t));
  for (uint32_t& pixel : bitmap.colours) pixel &= 0xFFFFFF;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC context, int width, int height) {
  if (FaultShouldFail("CreateCompatibleBitmap")) return nullptr;
  uint16_t bits_per_pixel = 32;
  if (context != nullptr) {
    const GdiContext* record = LiveContext(context);
    if (record == nullptr) return nullptr;
    // A memory context is only as deep as the bitmap it holds, so one fresh
    // from CreateCompatibleDC makes monochrome bitmaps, as on the platform.
    if (record->target == ContextKind::kMemory && record->bitmap->bits_per_pixel == 1) {
      bits_per_pixel = 1;
    }
  }
  return NewBitmapOrDot(width, height, bits_per_pixel);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (FaultShouldFail("CreateBitmap")) return nullptr;
  if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32)) return nullptr;
  if (width == 0 || height == 0) return NewBitmap(1, 1, 1);
  GdiBitmap* bitmap = NewBitmap(width, height, static_cast<uint16_t>(bits_per_pixel));
  if (bitmap != nullptr) CopyRows(*bitmap, bits);
  return bitmap;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  if (FaultShouldFail("GetObjectA")) return 0;
  const GdiBitmap* bitmap = LiveBitmap(object);
  if (bitmap == nullptr) return 0;
  if (buffer == nullptr) return sizeof(BITMAP);
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP description{};
  description.bmType = 0;
  description.bmWidth = bitmap->width;
  description.bmHeight = bitmap->height;
  description.bmWidthBytes = bitmap->width_bytes;
  description.bmPlanes = 1;
  // A paletted bitmap is a colour bitmap to the program.
  description.bmBitsPixel = IsPaletted(*bitmap) ? 32 : bitmap->bits_per_pixel;
  description.bmBits = nullptr;  // the bits of a device bitmap are not the program's to touch
  std::memcpy(buffer, &description, sizeof(description));
  return sizeof(BITMAP);
}
