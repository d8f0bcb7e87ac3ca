// The records behind our HBITMAP, HDC and HRGN handles. Each starts with its
// kind, and every live record is registered, so a handle from the program is
// checked before use: a stale or foreign handle makes the call fail instead
// of touching freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/packed_indices.h"
#include "platform/gdi/raster_copy.h"
#include "platform/gdi/region_rectangles.h"
#include "platform/winapi.h"

enum class GdiKind : uint32_t { kBitmap = 0x47426D70, kContext = 0x47446378, kRegion = 0x4752676E };

struct GdiBitmap;

// A twin whose whole content was copied from another bitmap's pixels (none
// while `source` is null) as they were at `version`, from the source rectangle given as StretchBlt
// takes it (a negative width mirrors, from the rightmost column x).
struct BitmapOrigin {
  const GdiBitmap* source = nullptr;
  uint64_t version = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// Pixels are 0x00RRGGBB (the screen's format) in colour bitmaps, one bit each
// in 1-bit ones. Rows are top-down. A colour bitmap loaded from a 4- or 8-bit
// file keeps its palette indices (4 or 8 bits here, see packed_indices.h)
// until something draws into it: to the program it is a colour bitmap like
// any other, at an eighth or a quarter of the size.
struct GdiBitmap {
  GdiKind kind = GdiKind::kBitmap;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bits_per_pixel = 32;        // 32, 8 or 4 (paletted colour), or 1
  int32_t width_bytes = 0;             // bytes per row: width * 4, or 1-bit rows padded to 2 bytes
  std::vector<uint32_t> colours;       // 32 bits: width * height pixels
  std::vector<uint8_t> indices;        // 8 and 4 bits: rows of indices into colour_table
  std::vector<uint32_t> colour_table;  // 8 and 4 bits: 0x00RRGGBB, every index within it
  std::vector<uint8_t> bits;           // 1 bit: height rows of width_bytes, leftmost pixel in 0x80
  uint32_t palette[2] = {0x000000, 0xFFFFFF};  // 1 bit: what bits 0 and 1 stood for when loaded
  GdiContext* holder = nullptr;                // the memory context it is selected into
  bool stock = false;                          // the shared 1x1 bitmap of new memory contexts
  bool picture = false;                        // a colour picture loaded from a file
  // The program's bitmap resource it was loaded from: while its pixels are
  // the file's (`version` still 0), memory can decode them again.
  int32_t resource = 0;

  // The server's copy (bitmap_residency.h): which of the two is current,
  // and a number that changes with every change of the pixels.
  uint32_t twin = 0;
  bool memory_current = true;
  // Memory gave its pixel storage back (the vectors above are empty): the
  // pixels are had again from the twin or the resource when read.
  bool pixels_absent = false;
  bool twin_current = false;
  // While the twin is not current, which of its tiles are (a sheet goes up
  // as its cells are first used, not all at once).
  std::vector<bool> tiles_current;
  uint64_t version = 0;
  BitmapOrigin origin;
  // 1 bit, where the pixels are `key_colour`, as they were at `key_version`.
  GdiBitmap* key_mask = nullptr;
  uint32_t key_colour = 0;
  uint64_t key_version = 0;
};

enum class ContextKind { kMemory, kWindow, kDisplay };

struct GdiContext {
  GdiKind kind = GdiKind::kContext;
  ContextKind target = ContextKind::kMemory;
  GdiBitmap* bitmap = nullptr;  // memory contexts: the selected bitmap
  HWND window = nullptr;        // window contexts
  int32_t width = 0;            // window and display contexts: the drawable size
  int32_t height = 0;
  RECT paint_area{0, 0, 0, 0};  // window contexts from BeginPaint: the part copies reach
  bool painting = false;
  COLORREF text_colour = 0x000000;  // as the program set them (0x00BBGGRR)
  COLORREF background_colour = 0xFFFFFF;
  std::vector<uint32_t> scratch;  // window and display contexts: pixels in transit
};

struct GdiRegion {
  GdiKind kind = GdiKind::kRegion;
  std::vector<RegionRect> rectangles;  // banded: see region_bands.h
  // What is known of the rectangles as they stand; whatever changes them
  // drops it (`known = {}`), a copy copies it.
  struct Known {
    uint64_t key = 0;  // their ShapeKey once worked out (ShapeOfRegion)
    bool keyed = false;
    // Copied whole from another region (RGN_COPY), which holds the same
    // rectangles under the same number for as long as it is kept.
    bool copied = false;
    // The number of the rectangle list (region_lists.h) they were made
    // from by ExtCreateRegion, kept or not; 0 for none.
    uint64_t list = 0;
  } known;
};

// Registry of live records.
void RegisterGdiObject(const void* object);
void UnregisterGdiObject(const void* object);
bool IsLiveGdiObject(const void* object);
int LiveGdiObjectCount();  // for leak checks in tests

// The live record of that kind behind a handle, or null.
GdiBitmap* LiveBitmap(const void* handle);
GdiRegion* LiveRegion(const void* handle);

// The registry's table: the addresses of the live records, open-addressed
// (linear probing). Read inline by LiveContext below, which every copy
// asks twice.
struct GdiRecords {
  const void** slots;
  size_t mask;  // slot count - 1, a power of two less one
  size_t count;
};
extern GdiRecords gdi_records;

[[gnu::always_inline]] inline size_t GdiHomeSlot(const void* object, size_t mask) {
  const uint64_t address = reinterpret_cast<uintptr_t>(object) >> 4;
  return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// The slot holding `object`, or the empty one where it would go.
[[gnu::always_inline]] inline size_t GdiRecordSlot(const GdiRecords& table, const void* object) {
  size_t slot = GdiHomeSlot(object, table.mask);
  while (table.slots[slot] != nullptr && table.slots[slot] != object) {
    slot = (slot + 1) & table.mask;
  }
  return slot;
}

[[gnu::always_inline]] inline bool IsLiveGdiRecord(const void* object) {
  return object != nullptr && gdi_records.slots[GdiRecordSlot(gdi_records, object)] == object;
}

[[gnu::always_inline]] inline GdiContext* LiveContext(const void* handle) {
  if (!IsLiveGdiRecord(handle) || *static_cast<const GdiKind*>(handle) != GdiKind::kContext) {
    return nullptr;
  }
  return static_cast<GdiContext*>(const_cast<void*>(handle));
}

// A new registered region, empty, and its release.
GdiRegion* NewRegion();
void FreeRegion(GdiRegion* region);

// The bitmap every new memory context holds: 1 by 1, 1 bit.
GdiBitmap* StockBitmap();

// A new registered bitmap, all pixels 0, or null when the size is negative.
GdiBitmap* NewBitmap(int32_t width, int32_t height, uint16_t bits_per_pixel);
void FreeBitmap(GdiBitmap* bitmap);

// COLORREF (0x00BBGGRR) to the screen's format (0x00RRGGBB).
[[gnu::always_inline]] constexpr uint32_t ScreenColour(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// A new registered colour bitmap taking over `pixels` (width * height of
// them, 0x00RRGGBB), or null when they don't fit the size.
GdiBitmap* AdoptColourBitmap(int32_t width, int32_t height, std::vector<uint32_t>&& pixels);
// The same from palette indices of `index_bits` (8 or 4) in rows of whole
// bytes, each within `table`, kept paletted.
GdiBitmap* AdoptPalettedBitmap(int32_t width, int32_t height, std::vector<uint8_t>&& indices,
                               std::vector<uint32_t>&& table, int index_bits = 8);
[[gnu::always_inline]] inline bool IsPaletted(const GdiBitmap& bitmap) {
  return bitmap.bits_per_pixel == 8 || bitmap.bits_per_pixel == 4;
}
// A paletted bitmap about to be drawn into becomes 32 bits; others stay.
void MakeDrawable(GdiBitmap& bitmap);
// A bitmap's pixels in memory as a plane, with the colours of a new context;
// pixels given back are had again first.
PixelPlane BitmapPixels(GdiBitmap& bitmap);

// The pixel storage, freed whole (capacity and all), and made again, all 0,
// in the bitmap's format. The colour table and palette stay.
void ReleasePixelStorage(GdiBitmap& bitmap);
void AllocatePixelStorage(GdiBitmap& bitmap);
// Pixel (x, y) of a colour bitmap set to `colour`: for a paletted one, the
// first index of the table holding it (0 if none does).
void SetColourAt(GdiBitmap& bitmap, int32_t x, int32_t y, uint32_t colour);
