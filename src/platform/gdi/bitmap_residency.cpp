#include "platform/gdi/bitmap_residency.h"

#include "platform/gdi/raster_copy.h"
#include "platform/gdi/server_surfaces.h"

namespace {

uint64_t NextVersion() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

void MakeMemoryCurrent(GdiBitmap& bitmap) {
  if (bitmap.memory_current) return;
  // A failed read leaves what memory held: nothing better is to be had.
  ServerReadBack(bitmap.twin, bitmap);
  bitmap.memory_current = true;
}

void WroteMemory(GdiBitmap& bitmap) {
  bitmap.memory_current = true;
  bitmap.twin_current = false;
  bitmap.version = NextVersion();
  bitmap.origin = {};
}

bool MakeTwinCurrent(GdiBitmap& bitmap, bool keep_pixels) {
  if (bitmap.twin_current) return true;
  if (bitmap.stock) return false;
  if (bitmap.twin == 0) bitmap.twin = ServerNewTwin(bitmap);
  if (bitmap.twin == 0) return false;
  if (keep_pixels && !ServerUpload(bitmap.twin, bitmap)) return false;
  bitmap.twin_current = true;
  return true;
}

void WroteTwin(GdiBitmap& bitmap) {
  bitmap.memory_current = false;
  bitmap.twin_current = true;
  bitmap.version = NextVersion();
  bitmap.origin = {};
}

void FreeServerCopies(GdiBitmap& bitmap) {
  if (bitmap.twin != 0) ServerFreeTwin(bitmap.twin);
  bitmap.twin = 0;
  bitmap.twin_current = false;
  if (bitmap.key_mask != nullptr) {
    FreeServerCopies(*bitmap.key_mask);
    delete bitmap.key_mask;
  }
  bitmap.key_mask = nullptr;
}

GdiBitmap* OriginSource(const GdiBitmap& bitmap) {
  const BitmapOrigin& origin = bitmap.origin;
  if (origin.source == nullptr) return nullptr;
  GdiBitmap* source = LiveBitmap(origin.source);
  return source != nullptr && source->version == origin.version ? source : nullptr;
}

GdiBitmap* KeyMask(GdiBitmap& bitmap, uint32_t key) {
  GdiBitmap*& mask = bitmap.key_mask;
  if (mask != nullptr && bitmap.key_colour == key && bitmap.key_version == bitmap.version) {
    return mask;
  }
  if (mask == nullptr) {
    mask = NewBitmap(bitmap.width, bitmap.height, 1);
    if (mask == nullptr) return nullptr;
    UnregisterGdiObject(mask);  // the layer's own, never a handle
  }
  MakeMemoryCurrent(bitmap);
  PixelPlane to = BitmapPixels(*mask);
  PixelPlane from = BitmapPixels(bitmap);
  from.background = key;
  CopyPixels(to, 0, 0, from, 0, 0, bitmap.width, bitmap.height, RasterOp::kCopy);
  WroteMemory(*mask);
  bitmap.key_colour = key;
  bitmap.key_version = bitmap.version;
  return mask;
}
