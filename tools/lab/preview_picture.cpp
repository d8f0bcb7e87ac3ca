/*
 * Makes solid-colour pictures and fills rectangles in them, clipped to the picture because
 * SetPixel checks no bounds.
 */
#include "lab/preview_picture.h"

#include <algorithm>

Picture MakePicture(int32_t width, int32_t height, uint32_t colour) {
  Picture picture{width, height, {}};
  picture.pixels.assign(static_cast<size_t>(width) * height, colour);
  return picture;
}

void FillRect(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour) {
  // A rectangle wholly outside gives empty loops; x = -3 with width 5 fills columns 0 and 1.
  int32_t left = std::max(x, 0), right = std::min(x + width, picture.width);
  int32_t top = std::max(y, 0), bottom = std::min(y + height, picture.height);
  for (int32_t row = top; row < bottom; ++row) {
    for (int32_t column = left; column < right; ++column) SetPixel(picture, column, row, colour);
  }
}
