// Arbitrary bytes as a .bmp file: reading must never crash or read out of
// bounds, a picture read must be consistent, and writing it (uncompressed,
// and run-length at 4 bits) must read back the same picture. The packed
// reading must agree with the plain one pixel for pixel. The same bytes as a
// character's sheet and mask must be taken or refused by the character
// loader, never crash it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "base/shared_state.h"
#include "platform/gdi/dib_file.h"
#include "platform/gdi/packed_indices.h"
#include "render/character.h"

namespace {

constexpr size_t kRoundTripPixels = size_t{1} << 16;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool SamePicture(const DibPicture& a, const DibPicture& b) {
  return a.width == b.width && a.height == b.height && a.bits_per_pixel == b.bits_per_pixel &&
         a.palette == b.palette && a.indices == b.indices && a.colors == b.colors;
}

void CheckConsistent(const DibPicture& p) {
  const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  Check(p.width > 0 && p.height > 0 && p.colors.size() == count);
  if (p.bits_per_pixel == 24) {
    Check(p.palette.empty() && p.indices.empty());
    return;
  }
  Check(p.indices.size() == count && !p.palette.empty());
  for (size_t i = 0; i < count; ++i) Check(p.colors[i] == p.palette[p.indices[i]]);
}

void CheckRoundTrip(const DibPicture& p, DibCompression compression) {
  DibPicture back;
  Check(ReadDib(WriteDib(p, compression), back) == 1);
  Check(SamePicture(back, p));
}

void CheckPacked(std::span<const uint8_t> file, const DibPicture& plain) {
  DibPicture packed;
  Check(ReadDibPacked(file, packed) == 1 && packed.width == plain.width &&
        packed.height == plain.height && packed.palette == plain.palette);
  if (plain.bits_per_pixel == 24) return;
  const size_t row_bytes = IndexRowBytes(packed.width, packed.index_bits);
  Check(packed.index_bits == (plain.bits_per_pixel == 8 ? 8 : plain.bits_per_pixel));
  Check(packed.indices.size() == row_bytes * static_cast<size_t>(packed.height));
  for (int32_t y = 0; y < plain.height; ++y) {
    for (int32_t x = 0; x < plain.width; ++x) {
      Check(IndexAt(&packed.indices[static_cast<size_t>(y) * row_bytes], x, packed.index_bits) ==
            plain.indices[static_cast<size_t>(y) * plain.width + x]);
    }
  }
}

// A folder of this process's own, made once, holding the input as both
// sheets beside no script (the built-in one is checked with them).
const std::string& CharacterFolder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/tazu-fuzz-character-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

void CheckCharacterSheets(const uint8_t* data, size_t size) {
  screen_width = 1024;
  screen_height = 768;
  frame_width = frame_height = 50;
  const std::string& folder = CharacterFolder();
  WriteFile(folder + "/sheet.bmp", data, size);
  WriteFile(folder + "/mask.bmp", data, size);
  CheckCharacter(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckCharacterSheets(data, size);
  DibPicture picture;
  if (ReadDib({data, size}, picture) == 0) {
    Check(SamePicture(picture, DibPicture{}));
    return 0;
  }
  CheckConsistent(picture);
  CheckPacked({data, size}, picture);
  // Large pictures come from a few run-length bytes and take the same paths
  // as small ones; writing them back only slows the search down.
  if (picture.colors.size() > kRoundTripPixels) return 0;
  CheckRoundTrip(picture, kDibUncompressed);
  if (picture.bits_per_pixel == 4) CheckRoundTrip(picture, kDibRunLength4);
  return 0;
}
