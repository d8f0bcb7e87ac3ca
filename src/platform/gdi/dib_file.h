// Device-independent bitmap files (.bmp): reading for the program's loader,
// writing for the artwork generator. Colours are 0x00RRGGBB throughout.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct DibPicture {
  int32_t width = 0;
  int32_t height = 0;             // rows are kept top-down in memory
  uint16_t bits_per_pixel = 0;    // 1, 4, 8 or 24, as stored in the file
  std::vector<uint32_t> palette;  // 1, 4 and 8 bits per pixel: the colour table
  std::vector<uint8_t> indices;   // 1, 4 and 8 bits: width * height palette indices
  std::vector<uint32_t> colors;   // every depth: width * height colours
};

enum DibCompression { kDibUncompressed, kDibRunLength4 };

// Reads a whole .bmp file (file header, BITMAPINFOHEADER, colour table,
// pixels; uncompressed 1/4/8/24 bits or 4-bit run-length). Anything
// truncated, inconsistent or running past the picture is refused: 0, and
// `picture` is left empty. 1 on success.
int ReadDib(std::span<const uint8_t> bytes, DibPicture& picture);

// Writes a .bmp file from `indices` and `palette` (1/4/8 bits) or `colors`
// (24 bits). Run-length encoding is for 4 bits per pixel only.
std::vector<uint8_t> WriteDib(const DibPicture& picture, DibCompression compression);
