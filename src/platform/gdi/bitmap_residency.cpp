#include "platform/gdi/bitmap_residency.h"

#include <malloc.h>

#include <algorithm>

#include "platform/gdi/bitmap_resources.h"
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

// Blocks this large came from their own pages, or from the heap once the
// allocator raised its threshold for them (or lie in it as the mask sheet
// does): the heap's free pages go back too.
constexpr size_t kReturnedBytes = 32 * 1024;

size_t StorageBytes(const GdiBitmap& bitmap) {
  return bitmap.colours.capacity() * sizeof(uint32_t) + bitmap.indices.capacity() +
         bitmap.bits.capacity();
}

void FreeStorage(GdiBitmap& bitmap) {
  const size_t bytes = StorageBytes(bitmap);
  ReleasePixelStorage(bitmap);
  if (bytes >= kReturnedBytes) malloc_trim(0);
}

// Pixels decoded again from the resource are those the bitmap has while
// nothing wrote them (every write gives it a new version).
bool Decodable(const GdiBitmap& bitmap) { return bitmap.resource != 0 && bitmap.version == 0; }

// Pictures and resources are read in memory rarely (a key mask, a 1-bit
// read): the pixels had again for a read go when it is done.
bool GivenBackAfterReads(const GdiBitmap& bitmap) {
  return (bitmap.picture || Decodable(bitmap)) && !bitmap.pixels_absent && bitmap.memory_current;
}

struct KeyedBands {
  const GdiBitmap* bitmap;
  GdiBitmap* mask;
  uint32_t key;
};

bool KeyBand(void* context, GdiBitmap& band, int32_t first, int32_t height) {
  const KeyedBands& keyed = *static_cast<KeyedBands*>(context);
  if (band.width != keyed.bitmap->width || height != keyed.bitmap->height ||
      band.bits_per_pixel != keyed.bitmap->bits_per_pixel) {
    return false;
  }
  PixelPlane to = BitmapPixels(*keyed.mask);
  PixelPlane from = BitmapPixels(band);
  from.background = keyed.key;
  CopyPixels(to, 0, first, from, 0, 0, band.width, band.height, RasterOp::kCopy);
  return true;
}

// A sheet memory gave back is keyed as it is decoded again, a band at a
// time, rather than had again whole for it.
bool KeyedInBands(const GdiBitmap& bitmap, GdiBitmap& mask, uint32_t key) {
  if (!bitmap.pixels_absent || !Decodable(bitmap) || !IsPaletted(bitmap)) return false;
  KeyedBands keyed{&bitmap, &mask, key};
  return DecodeResourceBands(bitmap.resource, KeyBand, &keyed);
}

// A 1-bit bitmap goes up in strips of whole rows rather than in tiles
// (fewer requests), each small: the conversion to the server's bit order
// is made in a buffer that the connection keeps at its largest.
constexpr int kStripRows = 64;

bool UploadInStrips(GdiBitmap& bitmap) {
  if (!MakeTwin(bitmap)) return false;
  for (int y = 0; y < bitmap.height; y += kStripRows) {
    const int rows = std::min(kStripRows, bitmap.height - y);
    if (!ServerUpload(bitmap.twin, bitmap, 0, y, bitmap.width, rows)) return false;
  }
  bitmap.twin_current = true;
  bitmap.tiles_current.clear();
  return true;
}

}  // namespace

void MakeMemoryCurrent(GdiBitmap& bitmap) {
  if (bitmap.memory_current && !bitmap.pixels_absent) return;
  if (bitmap.pixels_absent) {
    if (Decodable(bitmap) && DecodeResourceAgain(bitmap)) {
      bitmap.memory_current = true;
      return;
    }
    AllocatePixelStorage(bitmap);
  }
  // A failed read leaves what memory held: nothing better is to be had.
  ServerReadBack(bitmap.twin, bitmap);
  bitmap.memory_current = true;
}

void MemoryOverwritten(GdiBitmap& bitmap) {
  if (bitmap.pixels_absent) AllocatePixelStorage(bitmap);
  bitmap.memory_current = true;
}

void GiveUpMemory(GdiBitmap& bitmap) {
  if (bitmap.pixels_absent || bitmap.stock) return;
  if (!bitmap.twin_current && !Decodable(bitmap)) return;  // nowhere to have them again
  FreeStorage(bitmap);
}

void MemoryReadDone(GdiBitmap& bitmap) {
  if (GivenBackAfterReads(bitmap) && ServerDraws()) GiveUpMemory(bitmap);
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
  if (bitmap.pixels_absent) MakeMemoryCurrent(bitmap);  // decoded again for the upload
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
    if (GivenBackAfterReads(bitmap)) GiveUpMemory(bitmap);
  }
  return true;
}

void PictureSelected(GdiBitmap& bitmap) {
  if (!(bitmap.picture || Decodable(bitmap)) || bitmap.pixels_absent || !bitmap.memory_current ||
      !ServerDraws()) {
    return;
  }
  if (bitmap.picture) MakeTwinCurrent(bitmap, true);
  GiveUpMemory(bitmap);
}

// What memory held is of no use now. (The stock bitmap is never drawn on
// the server.) Every copy on the server ends here: an origin is no more
// than its source, and the tiles are seldom kept.
void WroteTwin(GdiBitmap& bitmap) {
  if (!bitmap.pixels_absent) FreeStorage(bitmap);
  bitmap.memory_current = false;
  bitmap.twin_current = true;
  if (!bitmap.tiles_current.empty()) bitmap.tiles_current.clear();
  bitmap.version = NextVersion();
  bitmap.origin.source = nullptr;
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
  MemoryOverwritten(*mask);
  if (!KeyedInBands(bitmap, *mask, key)) {
    MakeMemoryCurrent(bitmap);
    PixelPlane to = BitmapPixels(*mask);
    PixelPlane from = BitmapPixels(bitmap);
    from.background = key;
    CopyPixels(to, 0, 0, from, 0, 0, bitmap.width, bitmap.height, RasterOp::kCopy);
  }
  WroteMemory(*mask);
  bitmap.key_colour = key;
  bitmap.key_version = bitmap.version;
  // Made for the server: it goes up whole, and memory keeps neither it nor
  // the pixels it was made from.
  if (ServerDraws() && UploadInStrips(*mask)) GiveUpMemory(*mask);
  MemoryReadDone(bitmap);
  return mask;
}
