#include "platform/data_files.h"

#include <span>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/dib_file.h"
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

DataFileStatus LoadBitmapFile(const char* path, BitmapFile& file) {
  file = {nullptr, 0, 0, 0};
  std::string bytes;
  const DataFileStatus status = ReadDataFile(path, LargestDibFileBytes(), bytes);
  if (status != kDataRead) return status;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  file.bitmap = DecodeBitmapFile(std::span(data, bytes.size()), file.bits_per_pixel);
  BITMAP size{};
  if (file.bitmap == nullptr || GetObjectA(file.bitmap, sizeof size, &size) == 0) {
    if (file.bitmap != nullptr) DeleteObject(file.bitmap);
    file = {nullptr, 0, 0, 0};
    return kDataNotBitmap;
  }
  file.width = size.bmWidth;
  file.height = size.bmHeight;
  return kDataRead;
}
