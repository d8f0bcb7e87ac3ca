// The data files of a character on Windows: read through a handle that is
// only ever read when it is a disk file of a size within the limit, and
// decoded by the same bitmap reader as elsewhere (which refuses anything
// truncated) before the system makes a bitmap of it.
#include "platform/data_files.h"

#include <cstring>
#include <span>
#include <vector>

#include "platform/gdi/dib_file.h"
#include "platform/gdi/dib_mask.h"

namespace {

DataFileStatus ReadOpened(HANDLE file, size_t limit, std::string& bytes) {
  if (GetFileType(file) != FILE_TYPE_DISK) return kDataNotRegular;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return kDataFailed;
  if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > limit) {
    return kDataTooLarge;
  }
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    const DWORD want =
        static_cast<DWORD>(bytes.size() - done > 1 << 20 ? 1 << 20 : bytes.size() - done);
    if (!ReadFile(file, &bytes[done], want, &read, nullptr) || read == 0) return kDataFailed;
    done += read;
  }
  return kDataRead;
}

// The colours top-down in a 32-bit section, which any memory context takes.
HBITMAP ColourBitmap(const DibPicture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) {
    std::memcpy(bits, picture.colors.data(), picture.colors.size() * sizeof(uint32_t));
  }
  return bitmap;
}

// A set bit wherever the file's colour is not black.
HBITMAP MonochromeBitmap(const DibPicture& picture) {
  const std::vector<uint8_t> rows = DibMaskRows(picture, 0, false);
  return CreateBitmap(picture.width, picture.height, 1, 1, rows.data());
}

}  // namespace

DataFileStatus ReadDataFile(const char* path, size_t limit, std::string& bytes) {
  bytes.clear();
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return kDataMissing;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kDataNotRegular;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kDataFailed;
  const DataFileStatus status = ReadOpened(file, limit, bytes);
  CloseHandle(file);
  if (status != kDataRead) bytes.clear();
  return status;
}

DataFileStatus LoadBitmapFile(const char* path, BitmapFile& file, uint32_t key, HBITMAP* key_mask) {
  file = {nullptr, 0, 0, 0};
  if (key_mask != nullptr) *key_mask = nullptr;
  std::string bytes;
  const DataFileStatus status = ReadDataFile(path, LargestDibFileBytes(), bytes);
  if (status != kDataRead) return status;
  DibPicture picture;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!ReadDib(std::span(data, bytes.size()), picture)) return kDataNotBitmap;
  file.bitmap = picture.bits_per_pixel == 1 ? MonochromeBitmap(picture) : ColourBitmap(picture);
  if (file.bitmap == nullptr) return kDataFailed;
  file.width = picture.width;
  file.height = picture.height;
  file.bits_per_pixel = picture.bits_per_pixel;
  if (key_mask == nullptr) return kDataRead;
  const std::vector<uint8_t> rows = DibMaskRows(picture, key, false);
  *key_mask = CreateBitmap(picture.width, picture.height, 1, 1, rows.data());
  if (*key_mask != nullptr) return kDataRead;
  DeleteObject(file.bitmap);
  file = {nullptr, 0, 0, 0};
  return kDataFailed;
}
