// The pictures the previews are composed in: 0x00RRGGBB pixels, rows
// top-down, the format the sheet is read in and the encoders take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // width * height, row by row
};

Picture MakePicture(int32_t width, int32_t height, uint32_t colour);

// Fills the part of the rectangle that lies inside the picture.
void FillRect(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour);

inline uint32_t PixelAt(const Picture& picture, int32_t x, int32_t y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}
inline void SetPixel(Picture& picture, int32_t x, int32_t y, uint32_t colour) {
  picture.pixels[static_cast<size_t>(y) * picture.width + x] = colour;
}
