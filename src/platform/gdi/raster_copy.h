// The pixel work of BitBlt and StretchBlt, on planes of pixels in memory:
// bitmaps, or buffers carrying a window's or the screen's pixels. Rectangles
// given here lie inside their planes; the callers clip.
#pragma once

#include <cstdint>

// Colour planes hold 0x00RRGGBB pixels, 1-bit planes one bit per pixel with
// the leftmost pixel of each byte in its bit 0x80.
struct PixelPlane {
  uint32_t* colours = nullptr;  // set for a colour plane
  uint8_t* bits = nullptr;      // set for a 1-bit plane
  // Set for a paletted colour plane, which is only ever a source: indices of
  // `index_bits` (8 or 4, see packed_indices.h), `pitch` bytes a row.
  const uint8_t* indices = nullptr;
  const uint32_t* table = nullptr;
  int index_bits = 8;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;  // row to row: pixels (colour) or bytes (paletted, 1 bit)
  // The owning context's colours, in the screen's format. Colour to 1 bit:
  // a source pixel equal to the source's background is 1, others 0. 1 bit to
  // colour: 1 gives the target's background, 0 its text colour.
  uint32_t text = 0x000000;
  uint32_t background = 0xFFFFFF;
};

enum class RasterOp { kCopy, kAnd, kOr };  // SRCCOPY, SRCAND, SRCPAINT

// Copies `width` by `height` pixels from (source_x, source_y) of `source`
// to (x, y) of `target`, converting between colour and 1 bit, combined by
// `op`. The two may be one plane with overlapping rectangles.
void CopyPixels(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
                int source_y, int width, int height, RasterOp op);

// The same, mirrored: target column x + c shows source column
// source_right - c. The two planes must not share memory.
void CopyPixelsMirrored(PixelPlane& target, int x, int y, const PixelPlane& source,
                        int source_right, int source_y, int width, int height, RasterOp op);

bool PlanesShareMemory(const PixelPlane& a, const PixelPlane& b);

// One pixel of a copy, converted and combined as CopyPixels does.
void CopyPixel(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
               int source_y, RasterOp op);
