// The opaque pixels of one cell of the mask sheet, as one-pixel-wide
// vertical runs. Plain memory only, so shapes can be built (and checked)
// without any picture or window.
#pragma once

#include <cstdint>

// The mask sheet's pixels as read at start-up: one bit per pixel, rows
// bottom-up and `stride` bytes apart, the leftmost pixel of a byte in its
// most significant bit.
struct MaskSheet {
  const uint8_t* bits;
  int32_t stride;
  int32_t height;    // of the whole sheet, in pixels
  int32_t columns;   // cells per row of the sheet
  int32_t inverted;  // 1: a 0 bit is opaque
};

// Right and bottom edges exclusive, in the cell's (the window's) coordinates.
struct RunRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Pixel (x, y) of the sheet, y counted from the top.
inline bool IsOpaquePixel(const MaskSheet& sheet, int32_t x, int32_t y) {
  const uint8_t byte = sheet.bits[(sheet.height - 1 - y) * sheet.stride + x / 8];
  const bool set = (byte & (0x80 >> (x % 8))) != 0;
  return set != (sheet.inverted != 0);
}

// Calls visit(RunRect) for every run of opaque pixels in `cell`, column by
// column from the left, each column from the top. Mirrored, column n of the
// cell lands at width - 1 - n.
template <class Visit>
void ForEachOpaqueRun(const MaskSheet& sheet, int32_t cell, int32_t mirrored, int32_t width,
                      int32_t height, Visit&& visit) {
  const int32_t x0 = cell % sheet.columns * width;
  const int32_t y0 = cell / sheet.columns * height;
  for (int32_t n = 0; n < width; ++n) {
    const int32_t x = mirrored ? width - 1 - n : n;
    int32_t start = -1;
    for (int32_t i = 0; i < height; ++i) {
      const bool opaque = IsOpaquePixel(sheet, x0 + n, y0 + i);
      if (opaque && start < 0) start = i;
      if (!opaque && start >= 0) {
        visit(RunRect{x, start, x + 1, i});
        start = -1;
      }
    }
    if (start >= 0) visit(RunRect{x, start, x + 1, height});
  }
}
