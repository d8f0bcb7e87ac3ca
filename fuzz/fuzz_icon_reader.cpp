// Arbitrary bytes as an .ico and as a .cur file: reading must never crash or
// read out of bounds, and what is read must write and read back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/icon_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The writer fills the colour table up to 2^bits, so only the read palette's
// own entries are compared.
bool SameImage(const IconImage& back, const IconImage& read) {
  return back.width == read.width && back.height == read.height &&
         back.bits_per_pixel == read.bits_per_pixel && back.indices == read.indices &&
         back.colors == read.colors && back.and_mask == read.and_mask &&
         back.palette.size() >= read.palette.size() &&
         std::equal(read.palette.begin(), read.palette.end(), back.palette.begin());
}

void CheckIcons(const uint8_t* data, size_t size) {
  std::vector<IconImage> images;
  if (ReadIconFile({data, size}, images) == 0) {
    Check(images.empty());
    return;
  }
  std::vector<IconImage> back;
  Check(ReadIconFile(WriteIconFile(images), back) == 1 && back.size() == images.size());
  for (size_t i = 0; i < images.size(); ++i) Check(SameImage(back[i], images[i]));
}

void CheckCursor(const uint8_t* data, size_t size) {
  CursorImage cursor;
  if (ReadCursorFile({data, size}, cursor) == 0) {
    Check(cursor.xor_bits.empty() && cursor.and_mask.empty());
    return;
  }
  CursorImage back;
  Check(ReadCursorFile(WriteCursorFile(cursor), back) == 1);
  Check(back.xor_bits == cursor.xor_bits && back.and_mask == cursor.and_mask &&
        back.hot_x == cursor.hot_x && back.hot_y == cursor.hot_y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckIcons(data, size);
  CheckCursor(data, size);
  return 0;
}
