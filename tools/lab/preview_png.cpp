/*
 * Packs a picture into RGB bytes and has libpng's simplified interface write them as a file in one
 * call.
 */
#include "lab/preview_png.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "lab/lab_arguments.h"

namespace {

std::vector<uint8_t> RgbBytes(const Picture& picture) {
  std::vector<uint8_t> bytes;
  bytes.reserve(picture.pixels.size() * 3);
  for (uint32_t colour : picture.pixels) {
    // The top byte is dropped: 0x004A7BA7 becomes 4A, 7B, A7.
    bytes.push_back(static_cast<uint8_t>(colour >> 16));
    bytes.push_back(static_cast<uint8_t>(colour >> 8));
    bytes.push_back(static_cast<uint8_t>(colour));
  }
  return bytes;
}

}  // namespace

int WritePng(std::string_view path, const Picture& picture, std::FILE* err) {
  std::string name(path);
  png_image image;
  // libpng wants the structure zeroed before use, its internal pointer included.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The rows are packed without padding, which is what the row stride of 0 tells libpng below.
  std::vector<uint8_t> bytes = RgbBytes(picture);
  // The simplified interface writes no time stamp, so equal pictures give
  // equal files.
  if (png_image_write_to_file(&image, name.c_str(), 0, bytes.data(), 0, nullptr)) return 1;
  TellUsageError(err, name + ": cannot write the PNG file (" + image.message + ")");
  png_image_free(&image);
  return 0;
}
