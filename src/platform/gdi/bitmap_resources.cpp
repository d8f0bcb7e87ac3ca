// LoadBitmapA: the resource's .bmp file decoded into a bitmap of ours. A
// 1-bit picture stays 1-bit, keeping its palette; any other depth becomes a
// colour bitmap in the screen's format, a 4- or 8-bit one kept as palette
// indices so a sheet costs a byte a pixel.
#include "platform/gdi/bitmap_resources.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/dib_file.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resources/resource_table.h"

namespace {

struct BitmapOverride {
  int number;
  std::vector<uint8_t> bytes;
};

std::vector<BitmapOverride>& Overrides() {
  static std::vector<BitmapOverride> overrides;
  return overrides;
}

std::span<const uint8_t> BitmapFile(int number) {
  for (const BitmapOverride& entry : Overrides()) {
    if (entry.number == number) return entry.bytes;
  }
  return FindResourceData(kBitmapResource, number);
}

GdiBitmap* MonochromeBitmap(const DibPicture& picture) {
  GdiBitmap* bitmap = NewBitmap(picture.width, picture.height, 1);
  if (bitmap == nullptr) return nullptr;
  for (size_t i = 0; i < 2 && i < picture.palette.size(); ++i) {
    bitmap->palette[i] = picture.palette[i] & 0xFFFFFF;
  }
  const size_t row_bytes = IndexRowBytes(picture.width, picture.index_bits);
  for (int32_t y = 0; y < picture.height; ++y) {
    uint8_t* row = &bitmap->bits[static_cast<size_t>(y) * bitmap->width_bytes];
    const uint8_t* indices = &picture.indices[static_cast<size_t>(y) * row_bytes];
    for (int32_t x = 0; x < picture.width; ++x) {
      if (IndexAt(indices, x, picture.index_bits) != 0) {
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return bitmap;
}

}  // namespace

void OverrideBitmapResource(int number, std::span<const uint8_t> bytes) {
  for (BitmapOverride& entry : Overrides()) {
    if (entry.number == number) {
      entry.bytes.assign(bytes.begin(), bytes.end());
      return;
    }
  }
  Overrides().push_back({number, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

void ClearBitmapOverrides() { Overrides().clear(); }

namespace {

// Colour pictures are loaded to be copied from: they are marked so, to go
// up to the server whole when first selected (bitmap_residency.h).
HBITMAP BitmapFromPicture(DibPicture& picture) {
  if (picture.bits_per_pixel == 1) return MonochromeBitmap(picture);
  GdiBitmap* bitmap = nullptr;
  if (picture.bits_per_pixel <= 8) {
    bitmap = AdoptPalettedBitmap(picture.width, picture.height, std::move(picture.indices),
                                 std::move(picture.palette), picture.index_bits);
  } else {
    bitmap = AdoptColourBitmap(picture.width, picture.height, std::move(picture.colors));
  }
  if (bitmap != nullptr) bitmap->picture = true;
  return bitmap;
}

bool IsOverridden(int number) {
  for (const BitmapOverride& entry : Overrides()) {
    if (entry.number == number) return true;
  }
  return false;
}

}  // namespace

HBITMAP DecodeBitmapFile(std::span<const uint8_t> file, int32_t& bits_per_pixel) {
  DibPicture picture;
  if (!ReadDibPacked(file, picture)) return nullptr;
  bits_per_pixel = picture.bits_per_pixel;
  return BitmapFromPicture(picture);
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  const uintptr_t number = reinterpret_cast<uintptr_t>(name);
  if (number == 0 || number > 0xFFFF) return nullptr;  // we have numbered resources only
  if (FaultShouldFailResource("LoadBitmapA", static_cast<int>(number))) return nullptr;
  const std::span<const uint8_t> file = BitmapFile(static_cast<int>(number));
  DibPicture picture;
  if (file.empty() || !ReadDibPacked(file, picture)) return nullptr;
  // Decoded once; the file's pages need not stay in memory beside the bitmap.
  if (!IsOverridden(static_cast<int>(number))) ReleaseResourceData();
  return BitmapFromPicture(picture);
}
