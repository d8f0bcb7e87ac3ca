// Files the user names as data, a character's folder: read whole, and only
// when they are regular files no larger than asked, so that a FIFO, a device
// or a huge file is refused before anything waits on it or fills memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/winapi.h"

enum DataFileStatus {
  kDataRead,
  kDataMissing,     // nothing at the path
  kDataNotRegular,  // a directory, FIFO, socket or device
  kDataTooLarge,
  kDataFailed,     // any other error of the read
  kDataNotBitmap,  // LoadBitmapFile: not a .bmp file the program's reader takes
};

DataFileStatus ReadDataFile(const char* path, size_t limit, std::string& bytes);

// A .bmp file as a bitmap to select into a memory context: a 1-bit picture
// stays a 1-bit bitmap, any other depth
// becomes a colour bitmap. Every depth and coding the program's own pictures
// may have is taken: 1, 4, 8 and 24 bits, 4-bit run-length. `bitmap` is the
// caller's to delete when the result is kDataRead, null otherwise.
struct BitmapFile {
  HBITMAP bitmap;
  int32_t width;
  int32_t height;
  int32_t bits_per_pixel;  // as stored in the file
};
// With `key_mask`, it also receives (the caller's to delete) a 1-bit bitmap
// of the same size, set wherever the picture's colour is not `key`
// (0x00RRGGBB): the mask a colour-keyed sheet implies.
DataFileStatus LoadBitmapFile(const char* path, BitmapFile& file, uint32_t key = 0,
                              HBITMAP* key_mask = nullptr);
