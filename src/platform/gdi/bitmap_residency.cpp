#include "platform/gdi/bitmap_residency.h"

#include <algorithm>

#include "platform/gdi/raster_copy.h"
#include "platform/gdi/server_surfaces.h"

namespace {

uint64_t NextVersion() {
  static uint64_t last = 0;
  return ++last;
}

constexpr int kTile = 64;  // pixels a side: at most 16 KB of colours a request

int TilesAcross(const GdiBitmap& bitmap) { return (bitmap.width + kTile - 1) / kTile; }
int TilesDown(const GdiBitmap& bitmap) { return (bitmap.height + kTile - 1) / kTile; }

bool MakeTwin(GdiBitmap& bitmap) {
  if (bitmap.stock) return false;
  if (bitmap.twin == 0) bitmap.twin = ServerNewTwin(bitmap);
  return bitmap.twin != 0;
}

// Uploads tile (column, row) unless it went up already.
bool UploadTile(GdiBitmap& bitmap, int column, int row) {
  std::vector<bool>& tiles = bitmap.tiles_current;
  const size_t index = static_cast<size_t>(row) * TilesAcross(bitmap) + column;
  if (tiles[index]) return true;
  const int x = column * kTile, y = row * kTile;
  const int width = std::min(kTile, bitmap.width - x), height = std::min(kTile, bitmap.height - y);
  if (!ServerUpload(bitmap.twin, bitmap, x, y, width, height)) return false;
  tiles[index] = true;
  return true;
}

bool AllTilesCurrent(const GdiBitmap& bitmap) {
  return std::find(bitmap.tiles_current.begin(), bitmap.tiles_current.end(), false) ==
         bitmap.tiles_current.end();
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
  bitmap.tiles_current.clear();
  bitmap.version = NextVersion();
  bitmap.origin = {};
}

bool MakeTwinCurrent(GdiBitmap& bitmap, bool keep_pixels) {
  if (bitmap.twin_current) return true;
  if (keep_pixels) return MakeTwinAreaCurrent(bitmap, 0, 0, bitmap.width, bitmap.height);
  if (!MakeTwin(bitmap)) return false;
  bitmap.twin_current = true;
  return true;
}

bool MakeTwinAreaCurrent(GdiBitmap& bitmap, int x, int y, int width, int height) {
  if (bitmap.twin_current) return true;
  if (!MakeTwin(bitmap)) return false;
  const size_t tiles = static_cast<size_t>(TilesAcross(bitmap)) * TilesDown(bitmap);
  if (bitmap.tiles_current.size() != tiles) bitmap.tiles_current.assign(tiles, false);
  const int right = std::min(bitmap.width, x + width), bottom = std::min(bitmap.height, y + height);
  for (int row = std::max(0, y) / kTile; row * kTile < bottom; ++row) {
    for (int column = std::max(0, x) / kTile; column * kTile < right; ++column) {
      if (!UploadTile(bitmap, column, row)) return false;
    }
  }
  if (AllTilesCurrent(bitmap)) {
    bitmap.twin_current = true;
    bitmap.tiles_current.clear();
  }
  return true;
}

void PictureSelected(GdiBitmap& bitmap) {
  if (bitmap.picture && !bitmap.twin_current && bitmap.memory_current && ServerDraws()) {
    MakeTwinCurrent(bitmap, true);
  }
}

void WroteTwin(GdiBitmap& bitmap) {
  bitmap.memory_current = false;
  bitmap.twin_current = true;
  bitmap.tiles_current.clear();
  bitmap.version = NextVersion();
  bitmap.origin = {};
}

void FreeServerCopies(GdiBitmap& bitmap) {
  if (bitmap.twin != 0) ServerFreeTwin(bitmap.twin);
  bitmap.twin = 0;
  bitmap.twin_current = false;
  bitmap.tiles_current.clear();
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
