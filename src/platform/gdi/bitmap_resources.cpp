// LoadBitmapA: the resource's .bmp file decoded into a bitmap of ours. A
// 1-bit picture stays 1-bit, keeping its palette; any other depth becomes a
// colour bitmap in the screen's format, a 4- or 8-bit one kept as palette
// indices so a sheet costs a byte a pixel.
#include "platform/gdi/bitmap_resources.h"

#include <malloc.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/dib_file.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/packed_indices.h"
#include "platform/gdi/server_surfaces.h"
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

// The 1-bit rows, a whole number of bytes each, spread in place to the
// bitmap's rows of width_bytes (from the last, so nothing is overwritten
// before it moved): the picture's storage becomes the bitmap's.
GdiBitmap* MonochromeBitmap(DibPicture& picture) {
  if (picture.index_bits != 1) return nullptr;  // ReadDibPacked keeps them so
  GdiBitmap* bitmap = NewBitmap(0, 0, 1);
  if (bitmap == nullptr) return nullptr;
  bitmap->width = picture.width;
  bitmap->height = picture.height;
  bitmap->width_bytes = (picture.width + 15) / 16 * 2;
  for (size_t i = 0; i < 2 && i < picture.palette.size(); ++i) {
    bitmap->palette[i] = picture.palette[i] & 0xFFFFFF;
  }
  const size_t row_bytes = IndexRowBytes(picture.width, 1);
  const size_t width_bytes = static_cast<size_t>(bitmap->width_bytes);
  std::vector<uint8_t>& bits = picture.indices;
  bits.resize(width_bytes * static_cast<size_t>(picture.height));
  for (size_t y = static_cast<size_t>(picture.height); y-- > 0;) {
    std::memmove(&bits[y * width_bytes], &bits[y * row_bytes], row_bytes);
    std::memset(&bits[y * width_bytes + row_bytes], 0, width_bytes - row_bytes);
  }
  bitmap->bits = std::move(bits);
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

namespace {

// A resource decoded a band at a time: the band as a paletted bitmap of the
// picture's width, handed on with where it lies; the file's pages go as
// they are read.
struct BandDecode {
  int number = 0;
  std::span<const uint8_t> file;
  ResourceBandTaker take = nullptr;
  void* context = nullptr;
  GdiBitmap band;
  bool failed = false;
};

void DecodeBand(void* context, const DibPicture& picture, const uint8_t* indices, int32_t first,
                int32_t count, size_t consumed) {
  BandDecode& decode = *static_cast<BandDecode*>(context);
  if (decode.failed) return;
  GdiBitmap& band = decode.band;
  if (band.colour_table.empty()) {
    band.width = picture.width;
    band.width_bytes = picture.width * 4;
    band.bits_per_pixel = picture.index_bits;
    for (uint32_t colour : picture.palette) band.colour_table.push_back(colour & 0xFFFFFF);
  }
  band.height = count;
  band.indices.assign(indices, indices + IndexRowBytes(picture.width, picture.index_bits) * count);
  decode.failed = !decode.take(decode.context, band, first, picture.height);
  if (!IsOverridden(decode.number)) ReleaseResourceBytes(decode.file.first(consumed));
}

// A band of the sheet: 4 KB of indices, 32 KB of colours going up.
constexpr int32_t kBandRows = 16;

// A colour picture loaded while the server draws goes straight to its twin
// a band at a time, through a twin of one band: memory never holds the
// picture whole, and gives its pixels back from the start (decoded again if
// anything reads them).
struct BandUpload {
  int number = 0;
  GdiBitmap* bitmap = nullptr;  // made with the first band
  uint32_t band_twin = 0;
};

bool StartUpload(BandUpload& upload, const GdiBitmap& band, int32_t height) {
  GdiBitmap* bitmap = NewBitmap(0, 0, band.bits_per_pixel);
  if (bitmap == nullptr) return false;
  upload.bitmap = bitmap;
  bitmap->width = band.width;
  bitmap->height = height;
  bitmap->width_bytes = band.width_bytes;
  bitmap->colour_table = band.colour_table;
  bitmap->picture = true;
  bitmap->resource = upload.number;
  bitmap->pixels_absent = true;
  bitmap->twin = ServerNewTwin(*bitmap);
  upload.band_twin = ServerNewTwin(band);  // the first band, the bottom one, is a full one
  return bitmap->twin != 0 && upload.band_twin != 0;
}

bool UploadBand(void* context, GdiBitmap& band, int32_t first, int32_t height) {
  BandUpload& upload = *static_cast<BandUpload*>(context);
  if (upload.bitmap == nullptr && !StartUpload(upload, band, height)) return false;
  ServerCopyOp copy;
  copy.target = upload.bitmap->twin;
  copy.source = upload.band_twin;
  copy.target_bits = copy.source_bits = band.bits_per_pixel == 1;
  copy.y = first;
  copy.width = copy.source_width = band.width;
  copy.height = copy.source_height = band.height;
  return ServerUpload(upload.band_twin, band, 0, 0, band.width, band.height) && ServerCopy(copy);
}

GdiBitmap* LoadOntoServer(int number) {
  BandUpload upload;
  upload.number = number;
  const bool read = DecodeResourceBands(number, UploadBand, &upload);
  if (upload.band_twin != 0) ServerFreeTwin(upload.band_twin);
  if (upload.bitmap == nullptr) return nullptr;
  if (!read) {
    FreeBitmap(upload.bitmap);
    return nullptr;
  }
  upload.bitmap->twin_current = true;
  return upload.bitmap;
}

// The file's pages need not stay in memory beside the bitmap.
GdiBitmap* DecodeResource(int number) {
  const std::span<const uint8_t> file = BitmapFile(number);
  DibPicture picture;
  if (file.empty() || !ReadDibPacked(file, picture)) return nullptr;
  if (!IsOverridden(number)) ReleaseResourceData();
  return BitmapFromPicture(picture);
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  const uintptr_t number = reinterpret_cast<uintptr_t>(name);
  if (number == 0 || number > 0xFFFF) return nullptr;  // we have numbered resources only
  if (FaultShouldFailResource("LoadBitmapA", static_cast<int>(number))) return nullptr;
  GdiBitmap* bitmap = nullptr;
  if (ServerDraws()) bitmap = LoadOntoServer(static_cast<int>(number));
  if (bitmap == nullptr) bitmap = DecodeResource(static_cast<int>(number));
  if (bitmap != nullptr) bitmap->resource = static_cast<int32_t>(number);
  return bitmap;
}

bool DecodeResourceBands(int number, ResourceBandTaker take, void* context) {
  BandDecode decode;
  decode.number = number;
  decode.file = BitmapFile(number);
  decode.take = take;
  decode.context = context;
  DibPicture picture;
  const bool read = ReadDibRunLengthBands(decode.file, picture, {kBandRows, DecodeBand, &decode});
  if (decode.band.colour_table.empty()) return false;  // no such picture: nothing was read
  decode.band.indices = {};
  if (!IsOverridden(number)) ReleaseResourceData();
  malloc_trim(0);  // the pages of the bands' buffers, left free in the heap, go back
  return read && !decode.failed;
}

bool DecodeResourceAgain(GdiBitmap& bitmap) {
  GdiBitmap* decoded = DecodeResource(bitmap.resource);
  if (decoded == nullptr) return false;
  const bool same = decoded->width == bitmap.width && decoded->height == bitmap.height &&
                    decoded->bits_per_pixel == bitmap.bits_per_pixel;
  if (same) {
    bitmap.colours.swap(decoded->colours);
    bitmap.indices.swap(decoded->indices);
    bitmap.bits.swap(decoded->bits);
    bitmap.pixels_absent = false;
  }
  FreeBitmap(decoded);
  return same;
}
