#include "platform/gdi/raster_copy.h"

#include <cstring>

namespace {

uint32_t ReadBit(const PixelPlane& plane, int x, int y) {
  return (plane.bits[y * plane.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
}

void WriteBit(PixelPlane& plane, int x, int y, uint32_t bit, RasterOp op) {
  uint8_t& byte = plane.bits[y * plane.pitch + (x >> 3)];
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  const bool old_bit = (byte & mask) != 0;
  bool new_bit = bit != 0;
  if (op == RasterOp::kAnd) new_bit = old_bit && new_bit;
  if (op == RasterOp::kOr) new_bit = old_bit || new_bit;
  byte = new_bit ? (byte | mask) : (byte & ~mask);
}

void WriteColour(PixelPlane& plane, int x, int y, uint32_t colour, RasterOp op) {
  uint32_t& pixel = plane.colours[y * plane.pitch + x];
  if (op == RasterOp::kCopy) pixel = colour;
  if (op == RasterOp::kAnd) pixel &= colour;
  if (op == RasterOp::kOr) pixel |= colour;
}

// The source pixel in the target's format.
uint32_t Converted(const PixelPlane& target, const PixelPlane& source, int x, int y) {
  if (source.colours != nullptr) {
    const uint32_t colour = source.colours[y * source.pitch + x];
    if (target.colours != nullptr) return colour;
    return colour == source.background ? 1 : 0;
  }
  const uint32_t bit = ReadBit(source, x, y);
  if (target.colours == nullptr) return bit;
  return bit != 0 ? target.background : target.text;
}

bool SameMemory(const PixelPlane& a, const PixelPlane& b) {
  return (a.colours != nullptr && a.colours == b.colours) ||
         (a.bits != nullptr && a.bits == b.bits);
}

void CopyColourRows(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
                    int source_y, int width, int height, int row_step) {
  const int first = row_step > 0 ? 0 : height - 1;
  for (int row = first; row >= 0 && row < height; row += row_step) {
    std::memmove(&target.colours[(y + row) * target.pitch + x],
                 &source.colours[(source_y + row) * source.pitch + source_x],
                 static_cast<size_t>(width) * sizeof(uint32_t));
  }
}

}  // namespace

void CopyPixel(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
               int source_y, RasterOp op) {
  const uint32_t value = Converted(target, source, source_x, source_y);
  if (target.colours != nullptr) {
    WriteColour(target, x, y, value, op);
  } else {
    WriteBit(target, x, y, value, op);
  }
}

void CopyPixels(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
                int source_y, int width, int height, RasterOp op) {
  // Within one plane, walk away from the overlap so no pixel is read after
  // it was written.
  const bool same = SameMemory(target, source);
  const int row_step = same && y > source_y ? -1 : 1;
  const int column_step = same && y == source_y && x > source_x ? -1 : 1;
  if (op == RasterOp::kCopy && target.colours != nullptr && source.colours != nullptr) {
    CopyColourRows(target, x, y, source, source_x, source_y, width, height, row_step);
    return;
  }
  for (int row = row_step > 0 ? 0 : height - 1; row >= 0 && row < height; row += row_step) {
    for (int column = column_step > 0 ? 0 : width - 1; column >= 0 && column < width;
         column += column_step) {
      CopyPixel(target, x + column, y + row, source, source_x + column, source_y + row, op);
    }
  }
}
