/*
 * Copies rectangles of pixels between colour, paletted and 1-bit planes, converting the format and
 * combining with the target by a raster op. CopyPixels chooses the route: whole-row moves for
 * plain colour copies, row loops for separate planes or a colour source going to 1 bit, and a
 * pixel-by-pixel walk for the rest. The row loops take the source as a `fetch(row, column)`
 * callable, so one loop serves several source formats. No state is kept between calls, and
 * coordinates are not checked, so rectangles must already be clipped to their planes.
 */
#include "platform/gdi/raster_copy.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/packed_indices.h"

namespace {

// The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it right by 7 - 2 = 5. The
// result is 0 or 1, which CopyIntoColours uses as an array index.
uint32_t ReadBit(const PixelPlane& plane, int x, int y) {
  return (plane.bits[y * plane.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
}

// Only the one bit under `mask` changes, so the other seven pixels in the byte keep their values.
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

// A colour or paletted source's pixel.
uint32_t SourceColour(const PixelPlane& source, int x, int y) {
  // The indices are tested first because a paletted plane's pitch counts bytes, while a colour
  // plane's counts pixels.
  if (source.indices != nullptr) {
    const uint8_t* row = source.indices + static_cast<size_t>(y) * source.pitch;
    return source.table[IndexAt(row, x, source.index_bits)];
  }
  return source.colours[static_cast<size_t>(y) * source.pitch + x];
}

// `fetch(row, column)` for a paletted source, the index width chosen once:
// column c of a copy's row reads source column `first + sign * c`.
template <typename Use>
void WithPalettedFetch(const PixelPlane& source, int first, int sign, int source_y, Use use) {
  const auto row_at = [&source, source_y](int row) {
    return source.indices + static_cast<size_t>(source_y + row) * source.pitch;
  };
  // At 4 bits two pixels share a byte and IndexAt must pick the half. The other branch reads a
  // whole byte as the index, so it holds for 8-bit indices only.
  if (source.index_bits == 4) {
    use([&](int row, int column) {
      return source.table[IndexAt(row_at(row), first + sign * column, 4)];
    });
  } else {
    use([&](int row, int column) { return source.table[row_at(row)[first + sign * column]]; });
  }
}

bool HasColours(const PixelPlane& plane) {
  return plane.colours != nullptr || plane.indices != nullptr;
}

// The source pixel in the target's format.
uint32_t Converted(const PixelPlane& target, const PixelPlane& source, int x, int y) {
  if (HasColours(source)) {
    const uint32_t colour = SourceColour(source, x, y);
    if (target.colours != nullptr) return colour;
    // The source's background decides, not the target's: with a white background, white pixels
    // become 1 and all other colours 0.
    return colour == source.background ? 1 : 0;
  }
  const uint32_t bit = ReadBit(source, x, y);
  if (target.colours == nullptr) return bit;
  // The reverse conversion uses the target's two colours. CopyIntoColours repeats this mapping in
  // its `values` table, so the two must stay in step.
  return bit != 0 ? target.background : target.text;
}

// Planes count as one when their pixel pointers are equal. Indices are not compared, since a
// paletted plane is never a target.
bool SameMemory(const PixelPlane& a, const PixelPlane& b) {
  return (a.colours != nullptr && a.colours == b.colours) ||
         (a.bits != nullptr && a.bits == b.bits);
}

void CopyColourRows(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
                    int source_y, int width, int height, int row_step) {
  // Going upwards starts at the last row. Moving 3 rows from y = 4 to y = 5 copies row 6 to 7,
  // then 5 to 6, then 4 to 5, so each is read before it is overwritten.
  const int first = row_step > 0 ? 0 : height - 1;
  for (int row = first; row >= 0 && row < height; row += row_step) {
    // `memmove` is needed and not `memcpy`, because within one plane a sideways move makes the
    // source and target of a single row overlap.
    std::memmove(&target.colours[(y + row) * target.pitch + x],
                 &source.colours[(source_y + row) * source.pitch + source_x],
                 static_cast<size_t>(width) * sizeof(uint32_t));
  }
}

// Row by row into a colour target, the raster op chosen once per row so
// the inner loops are plain; `fetch(row, column)` gives the source's pixel
// already in the screen's format.
template <typename Fetch>
void CombineRows(PixelPlane& target, int x, int y, int width, int height, RasterOp op,
                 Fetch fetch) {
  for (int row = 0; row < height; ++row) {
    uint32_t* to = &target.colours[static_cast<size_t>(y + row) * target.pitch + x];
    switch (op) {
      case RasterOp::kCopy:
        for (int column = 0; column < width; ++column) to[column] = fetch(row, column);
        break;
      case RasterOp::kAnd:
        for (int column = 0; column < width; ++column) to[column] &= fetch(row, column);
        break;
      case RasterOp::kOr:
        for (int column = 0; column < width; ++column) to[column] |= fetch(row, column);
        break;
    }
  }
}

// Copies into a colour target from another plane, which cannot overlap it:
// column c of each row reads source column `source_first + sign * c`, so a
// sign of -1 mirrors.
void CopyIntoColours(PixelPlane& target, int x, int y, const PixelPlane& source, int source_first,
                     int sign, int source_y, int width, int height, RasterOp op) {
  if (source.indices != nullptr) {
    WithPalettedFetch(source, source_first, sign, source_y,
                      [&](auto fetch) { CombineRows(target, x, y, width, height, op, fetch); });
  } else if (source.colours != nullptr) {
    // With a sign of -1 the negative step is added to an unsigned offset. The arithmetic wraps and
    // still gives the right element: from first column 7, columns 0 to 3 read 7, 6, 5 and 4.
    CombineRows(target, x, y, width, height, op, [&](int row, int column) {
      return source.colours[static_cast<size_t>(source_y + row) * source.pitch + source_first +
                            sign * column];
    });
  } else {
    // Indexed by the source bit: 0 gives the text colour and 1 the background.
    const uint32_t values[2] = {target.text, target.background};
    CombineRows(target, x, y, width, height, op, [&](int row, int column) {
      return values[ReadBit(source, source_first + sign * column, source_y + row)];
    });
  }
}

// Row by row into a 1-bit target: a bit is 1 where `fetch(row, column)`,
// the source's colour, is `background`. Each target byte is combined once,
// with the bits the copy covers.
template <typename Fetch>
void CombineBits(PixelPlane& target, int x, int y, int width, int height, RasterOp op,
                 uint32_t background, Fetch fetch) {
  for (int row = 0; row < height; ++row) {
    uint8_t* line = &target.bits[static_cast<size_t>(y + row) * target.pitch];
    for (int column = 0; column < width;) {
      const int at = x + column;
      // The count stops at the end of the target byte or of the copy. For x = 5 and width 10, the
      // first byte takes 3 pixels (covered 0x07) and the second the other 7 (covered 0xFE).
      const int count = std::min(8 - (at & 7), width - column);
      uint8_t covered = 0, value = 0;
      // This loop also advances `column`, which is why the outer loop has no step of its own. `at`
      // stays at the byte's first pixel, so the bit comes from `at + i`.
      for (int i = 0; i < count; ++i, ++column) {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> ((at + i) & 7));
        covered = static_cast<uint8_t>(covered | bit);
        if (fetch(row, column) == background) value = static_cast<uint8_t>(value | bit);
      }
      uint8_t& byte = line[at >> 3];
      if (op == RasterOp::kCopy) byte = static_cast<uint8_t>((byte & ~covered) | value);
      // Setting the uncovered bits to 1 leaves the neighbouring pixels alone under AND. OR needs
      // no such mask, because `value` has no bits outside `covered`.
      if (op == RasterOp::kAnd) byte = static_cast<uint8_t>(byte & (value | ~covered));
      if (op == RasterOp::kOr) byte = static_cast<uint8_t>(byte | value);
    }
  }
}

void CopyIntoBits(PixelPlane& target, int x, int y, const PixelPlane& source, int source_x,
                  int source_y, int width, int height, RasterOp op) {
  if (source.indices != nullptr) {
    WithPalettedFetch(source, source_x, 1, source_y, [&](auto fetch) {
      CombineBits(target, x, y, width, height, op, source.background, fetch);
    });
    return;
  }
  // A source without indices must have colours at this point. CopyPixels makes sure of it by
  // calling only when HasColours holds.
  CombineBits(target, x, y, width, height, op, source.background, [&](int row, int column) {
    return source.colours[static_cast<size_t>(source_y + row) * source.pitch + source_x + column];
  });
}

}  // namespace

// Lets a caller test the condition that CopyPixelsMirrored requires, as the mirrored copy takes no
// care of overlap.
bool PlanesShareMemory(const PixelPlane& a, const PixelPlane& b) { return SameMemory(a, b); }

void CopyPixelsMirrored(PixelPlane& target, int x, int y, const PixelPlane& source,
                        int source_right, int source_y, int width, int height, RasterOp op) {
  if (target.colours != nullptr) {
    CopyIntoColours(target, x, y, source, source_right, -1, source_y, width, height, op);
    return;
  }
  // A 1-bit target goes pixel by pixel, and CopyPixel handles both colour and 1-bit sources here.
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      CopyPixel(target, x + column, y + row, source, source_right - column, source_y + row, op);
    }
  }
}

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
  // Moving down within a plane has to start at the bottom row, or the upper rows would overwrite
  // source rows still to be read.
  const int row_step = same && y > source_y ? -1 : 1;
  // Column order matters only when source and target are the same row. Shifting 3 pixels from x =
  // 2 to x = 3 then has to begin with the rightmost.
  const int column_step = same && y == source_y && x > source_x ? -1 : 1;
  // This route serves shared and separate planes alike: the row step covers vertical overlap and
  // `memmove` the horizontal kind.
  if (op == RasterOp::kCopy && target.colours != nullptr && source.colours != nullptr) {
    CopyColourRows(target, x, y, source, source_x, source_y, width, height, row_step);
    return;
  }
  // Shared planes are kept out because CopyIntoColours always walks top to bottom and left to
  // right.
  if (target.colours != nullptr && !same) {
    CopyIntoColours(target, x, y, source, source_x, 1, source_y, width, height, op);
    return;
  }
  // No overlap test is needed here, since the source has colours or indices and the target has
  // bits.
  if (target.bits != nullptr && HasColours(source)) {
    CopyIntoBits(target, x, y, source, source_x, source_y, width, height, op);
    return;
  }
  // What remains is 1 bit to 1 bit, and AND or OR within one colour plane. Both may overlap, so
  // the loops follow the steps chosen above. A width or height of 0 copies nothing in either
  // direction.
  for (int row = row_step > 0 ? 0 : height - 1; row >= 0 && row < height; row += row_step) {
    for (int column = column_step > 0 ? 0 : width - 1; column >= 0 && column < width;
         column += column_step) {
      CopyPixel(target, x + column, y + row, source, source_x + column, source_y + row, op);
    }
  }
}
