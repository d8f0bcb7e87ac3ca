#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/gdi/bitmap_residency.h"

// The kind is read through a handle of unknown kind: the records must keep
// it at offset 0.
static_assert(std::is_standard_layout_v<GdiBitmap>);
static_assert(std::is_standard_layout_v<GdiContext>);
static_assert(std::is_standard_layout_v<GdiRegion>);

namespace {

// The addresses of the live records (GdiRecords in gdi_objects.h), at most
// half full, among the hundreds of regions a cache may hold. The table
// grows only with the program's working set, so creating and deleting
// records allocates nothing once it has. It starts in static storage, so a
// lookup needs no guard for its first use.
using RecordTable = GdiRecords;

const void* first_slots[64] = {};

size_t HomeSlot(const void* object, size_t mask) { return GdiHomeSlot(object, mask); }
size_t SlotOf(const RecordTable& table, const void* object) { return GdiRecordSlot(table, object); }

void Grow(RecordTable& table) {
  const void** old = table.slots;
  const size_t old_size = table.mask + 1;
  table.slots = new const void*[old_size * 2]();
  table.mask = old_size * 2 - 1;
  for (size_t i = 0; i < old_size; ++i) {
    if (old[i] != nullptr) table.slots[SlotOf(table, old[i])] = old[i];
  }
  if (old != first_slots) delete[] old;
}

// Whether `home` lies cyclically in (hole, from]: a record found at `from`
// whose home is there may not move back into the hole.
bool Between(size_t hole, size_t home, size_t from) {
  return hole <= from ? (hole < home && home <= from) : (hole < home || home <= from);
}

bool stock_made = false;

// Largest bitmap we agree to make, in pixels (a 16384 by 4096 picture).
constexpr int64_t kMaxPixels = int64_t{1} << 26;

[[gnu::always_inline]] inline bool IsLive(const void* object) { return IsLiveGdiRecord(object); }

template <typename Record>
[[gnu::always_inline]] inline Record* LiveOfKind(const void* handle, GdiKind kind) {
  if (!IsLive(handle) || *static_cast<const GdiKind*>(handle) != kind) return nullptr;
  return static_cast<Record*>(const_cast<void*>(handle));
}

}  // namespace

constinit GdiRecords gdi_records{first_slots, 63, 0};

void RegisterGdiObject(const void* object) {
  RecordTable& table = gdi_records;
  if ((table.count + 1) * 2 > table.mask + 1) Grow(table);
  const void*& slot = table.slots[SlotOf(table, object)];
  if (slot == nullptr) ++table.count;
  slot = object;
}

// The records after the freed slot move back where their probe allows, so
// no search stops early at the hole.
void UnregisterGdiObject(const void* object) {
  RecordTable& table = gdi_records;
  const size_t mask = table.mask;
  size_t hole = SlotOf(table, object);
  if (table.slots[hole] == nullptr) return;
  --table.count;
  for (size_t next = (hole + 1) & mask; table.slots[next] != nullptr; next = (next + 1) & mask) {
    if (Between(hole, HomeSlot(table.slots[next], mask), next)) continue;
    table.slots[hole] = table.slots[next];
    hole = next;
  }
  table.slots[hole] = nullptr;
}

bool IsLiveGdiObject(const void* object) { return IsLive(object); }

int LiveGdiObjectCount() { return static_cast<int>(gdi_records.count) - (stock_made ? 1 : 0); }

GdiBitmap* LiveBitmap(const void* handle) {
  return LiveOfKind<GdiBitmap>(handle, GdiKind::kBitmap);
}

GdiRegion* LiveRegion(const void* handle) {
  return LiveOfKind<GdiRegion>(handle, GdiKind::kRegion);
}

GdiBitmap* StockBitmap() {
  static GdiBitmap* stock = [] {
    GdiBitmap* bitmap = NewBitmap(1, 1, 1);
    bitmap->stock = true;  // shared by every context, never freed nor counted as a leak
    stock_made = true;
    return bitmap;
  }();
  return stock;
}

GdiBitmap* NewBitmap(int32_t width, int32_t height, uint16_t bits_per_pixel) {
  if (width < 0 || height < 0 || int64_t{width} * height > kMaxPixels) return nullptr;
  GdiBitmap* bitmap = new GdiBitmap;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bits_per_pixel = bits_per_pixel;
  if (bits_per_pixel == 1) {
    bitmap->width_bytes = (width + 15) / 16 * 2;
    bitmap->bits.assign(static_cast<size_t>(bitmap->width_bytes) * height, 0);
  } else {
    bitmap->width_bytes = width * 4;
    bitmap->colours.assign(static_cast<size_t>(width) * height, 0);
  }
  RegisterGdiObject(bitmap);
  return bitmap;
}

void FreeBitmap(GdiBitmap* bitmap) {
  FreeServerCopies(*bitmap);
  UnregisterGdiObject(bitmap);
  delete bitmap;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (GdiBitmap* bitmap = LiveBitmap(object)) {
    if (bitmap->stock) return TRUE;
    if (bitmap->holder != nullptr) return FALSE;  // still selected: the context needs it
    FreeBitmap(bitmap);
    return TRUE;
  }
  if (GdiRegion* region = LiveRegion(object)) {
    FreeRegion(region);
    return TRUE;
  }
  return FALSE;
}

namespace {

// The last region freed, kept with its rectangles' room: a window's shape
// is replaced on every change of image, and the next one is made at once.
GdiRegion* spare_region = nullptr;

}  // namespace

GdiRegion* NewRegion() {
  GdiRegion* region = spare_region != nullptr ? spare_region : new GdiRegion;
  spare_region = nullptr;
  RegisterGdiObject(region);
  return region;
}

void FreeRegion(GdiRegion* region) {
  UnregisterGdiObject(region);
  region->rectangles.clear();
  region->known = {};
  delete spare_region;
  spare_region = region;
}

GdiBitmap* AdoptColourBitmap(int32_t width, int32_t height, std::vector<uint32_t>&& pixels) {
  if (width < 0 || height < 0 || int64_t{width} * height > kMaxPixels) return nullptr;
  if (pixels.size() != static_cast<size_t>(width) * height) return nullptr;
  GdiBitmap* bitmap = NewBitmap(0, 0, 32);
  bitmap->width = width;
  bitmap->height = height;
  bitmap->width_bytes = width * 4;
  bitmap->colours = std::move(pixels);
  for (uint32_t& pixel : bitmap->colours) pixel &= 0xFFFFFF;
  return bitmap;
}

namespace {

bool IndicesWithin(const std::vector<uint8_t>& indices, int32_t width, int32_t height,
                   int index_bits, size_t colours) {
  const size_t row_bytes = IndexRowBytes(width, index_bits);
  if (indices.size() != row_bytes * static_cast<size_t>(height)) return false;
  for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
    for (int32_t x = 0; x < width; ++x) {
      if (IndexAt(&indices[row * row_bytes], x, index_bits) >= colours) return false;
    }
  }
  return true;
}

}  // namespace

GdiBitmap* AdoptPalettedBitmap(int32_t width, int32_t height, std::vector<uint8_t>&& indices,
                               std::vector<uint32_t>&& table, int index_bits) {
  if (width < 0 || height < 0 || int64_t{width} * height > kMaxPixels) return nullptr;
  if (index_bits != 8 && index_bits != 4) return nullptr;
  if (!IndicesWithin(indices, width, height, index_bits, table.size())) return nullptr;
  GdiBitmap* bitmap = NewBitmap(0, 0, static_cast<uint16_t>(index_bits));
  bitmap->width = width;
  bitmap->height = height;
  bitmap->width_bytes = width * 4;  // as the 32-bit bitmap it stands for
  bitmap->indices = std::move(indices);
  bitmap->colour_table = std::move(table);
  for (uint32_t& colour : bitmap->colour_table) colour &= 0xFFFFFF;
  return bitmap;
}

void MakeDrawable(GdiBitmap& bitmap) {
  if (!IsPaletted(bitmap)) return;
  if (bitmap.pixels_absent) MakeMemoryCurrent(bitmap);
  bitmap.resource = 0;  // no longer as the file has it
  const size_t row_bytes = IndexRowBytes(bitmap.width, bitmap.bits_per_pixel);
  bitmap.colours.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
  uint32_t* to = bitmap.colours.data();
  for (size_t row = 0; row < static_cast<size_t>(bitmap.height); ++row) {
    for (int32_t x = 0; x < bitmap.width; ++x) {
      *to++ =
          bitmap.colour_table[IndexAt(&bitmap.indices[row * row_bytes], x, bitmap.bits_per_pixel)];
    }
  }
  bitmap.indices = {};
  bitmap.colour_table = {};
  bitmap.bits_per_pixel = 32;
}

PixelPlane BitmapPixels(GdiBitmap& bitmap) {
  if (bitmap.pixels_absent) MakeMemoryCurrent(bitmap);
  PixelPlane plane;
  plane.width = bitmap.width;
  plane.height = bitmap.height;
  if (bitmap.bits_per_pixel == 1) {
    plane.bits = bitmap.bits.data();
    plane.pitch = bitmap.width_bytes;
  } else if (IsPaletted(bitmap)) {
    plane.indices = bitmap.indices.data();
    plane.index_bits = bitmap.bits_per_pixel;
    plane.table = bitmap.colour_table.data();
    plane.pitch = static_cast<int32_t>(IndexRowBytes(bitmap.width, bitmap.bits_per_pixel));
  } else {
    plane.colours = bitmap.colours.data();
    plane.pitch = bitmap.width;
  }
  return plane;
}

void ReleasePixelStorage(GdiBitmap& bitmap) {
  std::vector<uint32_t>().swap(bitmap.colours);
  std::vector<uint8_t>().swap(bitmap.indices);
  std::vector<uint8_t>().swap(bitmap.bits);
  bitmap.pixels_absent = true;
}

void AllocatePixelStorage(GdiBitmap& bitmap) {
  const size_t rows = static_cast<size_t>(bitmap.height);
  if (bitmap.bits_per_pixel == 1) {
    bitmap.bits.assign(static_cast<size_t>(bitmap.width_bytes) * rows, 0);
  } else if (IsPaletted(bitmap)) {
    bitmap.indices.assign(IndexRowBytes(bitmap.width, bitmap.bits_per_pixel) * rows, 0);
  } else {
    bitmap.colours.assign(static_cast<size_t>(bitmap.width) * rows, 0);
  }
  bitmap.pixels_absent = false;
}

void SetColourAt(GdiBitmap& bitmap, int32_t x, int32_t y, uint32_t colour) {
  if (!IsPaletted(bitmap)) {
    bitmap.colours[static_cast<size_t>(y) * bitmap.width + x] = colour;
    return;
  }
  const std::vector<uint32_t>& table = bitmap.colour_table;
  const auto found = std::find(table.begin(), table.end(), colour);
  const uint8_t index = found == table.end() ? 0 : static_cast<uint8_t>(found - table.begin());
  const size_t row_bytes = IndexRowBytes(bitmap.width, bitmap.bits_per_pixel);
  SetIndexAt(&bitmap.indices[static_cast<size_t>(y) * row_bytes], x, bitmap.bits_per_pixel, index);
}
