/*
 * Reads a file whole under a size limit and turns it into a bitmap, with a one-bit mask for a key
 * colour if the caller wants one. Bitmap and mask are decoded from the same bytes in memory, so
 * they agree even if the file changes meanwhile.
 */
#include "platform/data_files.h"

#include <span>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/dib_file.h"
#include "platform/gdi/dib_mask.h"
#include "platform/posix/file_io.h"

DataFileStatus ReadDataFile(const char* path, size_t limit, std::string& bytes) {
  switch (ReadRegularFile(path, limit, bytes)) {
    case RegularRead::Read:
      return kDataRead;
    case RegularRead::Missing:
      return kDataMissing;
    case RegularRead::NotRegular:
      return kDataNotRegular;
    case RegularRead::TooLarge:
      return kDataTooLarge;
    default:
      return kDataFailed;
  }
}

namespace {

HBITMAP KeyMask(std::span<const uint8_t> bytes, uint32_t key) {
  DibPicture picture;
  if (!ReadDib(bytes, picture)) return nullptr;
  const std::vector<uint8_t> rows = DibMaskRows(picture, key, false);
  return CreateBitmap(picture.width, picture.height, 1, 1, rows.data());
}

}  // namespace

DataFileStatus LoadBitmapFile(const char* path, BitmapFile& file, uint32_t key, HBITMAP* key_mask) {
  // Both results are cleared first, so an early return leaves no stale handle with the caller.
  file = {nullptr, 0, 0, 0};
  if (key_mask != nullptr) *key_mask = nullptr;
  std::string bytes;
  const DataFileStatus status = ReadDataFile(path, LargestDibFileBytes(), bytes);
  if (status != kDataRead) return status;
  // Points into `bytes`, which must stay unmodified until the mask is built.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  file.bitmap = DecodeBitmapFile(std::span(data, bytes.size()), file.bits_per_pixel);
  BITMAP size{};
  // A bitmap whose size cannot be queried is deleted and reported like one that did not decode.
  if (file.bitmap == nullptr || GetObjectA(file.bitmap, sizeof size, &size) == 0) {
    if (file.bitmap != nullptr) DeleteObject(file.bitmap);
    file = {nullptr, 0, 0, 0};
    return kDataNotBitmap;
  }
  file.width = size.bmWidth;
  file.height = size.bmHeight;
  if (key_mask == nullptr) return kDataRead;
  *key_mask = KeyMask(std::span(data, bytes.size()), key);
  if (*key_mask != nullptr) return kDataRead;
  // Without its mask the bitmap is dropped too: a caller asking for both gets both or neither.
  DeleteObject(file.bitmap);
  file = {nullptr, 0, 0, 0};
  return kDataFailed;
}
