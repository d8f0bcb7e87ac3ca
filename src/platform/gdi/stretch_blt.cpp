// StretchBlt. The program mirrors cells with it: a negative source width
// walks the source leftwards from source_x, so destination column j shows
// source column source_x - j. In general an extent's sign gives the
// direction from its corner, and a size change picks the nearest source
// pixel. Same-size, same-direction copies are BitBlt's. The source of a
// scaled or mirrored copy must be a memory context.
#include <algorithm>
#include <cstdlib>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/bit_blt.h"
#include "platform/gdi/context_planes.h"
#include "platform/gdi/native_surfaces.h"
#include "platform/gdi/server_routes.h"

namespace {

// One axis of a stretch: target pixel k (0 to |length| - 1) is at
// origin + direction * k and shows source pixel source_origin +
// source_direction * SourceStep(k).
struct StretchAxis {
  int64_t origin, length, source_origin, source_length;

  [[gnu::always_inline]] int64_t Direction() const { return length < 0 ? -1 : 1; }
  [[gnu::always_inline]] int64_t SourceDirection() const { return source_length < 0 ? -1 : 1; }
  int64_t At(int64_t k) const { return origin + Direction() * k; }
  int64_t SourceAt(int64_t k) const {
    const int64_t step = (2 * k + 1) * std::llabs(source_length) / (2 * std::llabs(length));
    return source_origin + SourceDirection() * step;
  }
  // The target's extent, lowest pixel first.
  [[gnu::always_inline]] int64_t Low() const { return length < 0 ? origin + length + 1 : origin; }
  [[gnu::always_inline]] int64_t High() const { return Low() + std::llabs(length); }
};

// The range of k whose target pixel lies in [low, high).
void StepsInside(const StretchAxis& axis, int64_t low, int64_t high, int64_t& first,
                 int64_t& last) {
  if (axis.Direction() > 0) {
    first = std::max<int64_t>(0, low - axis.origin);
    last = std::min<int64_t>(std::llabs(axis.length), high - axis.origin);
  } else {
    first = std::max<int64_t>(0, axis.origin - (high - 1));
    last = std::min<int64_t>(std::llabs(axis.length), axis.origin - low + 1);
  }
}

bool Inside(int64_t value, int64_t low, int64_t high) { return value >= low && value < high; }

// A same-size copy, mirrored across or not, as whole rows: the mirrored
// cell of every tick. False when the copy needs the pixel-by-pixel walk (a
// scale, an upside-down copy, one plane, a source edge crossed).
bool CopyUnscaled(PixelPlane& to, int64_t left, int64_t top, const PixelBounds& box,
                  const PixelPlane& from, const StretchAxis& across, const StretchAxis& down,
                  RasterOp op) {
  if (std::llabs(across.length) != std::llabs(across.source_length) ||
      std::llabs(down.length) != std::llabs(down.source_length) ||
      down.Direction() != down.SourceDirection() || PlanesShareMemory(to, from)) {
    return false;
  }
  int64_t first_row, last_row, first_column, last_column;
  StepsInside(down, box.top, box.bottom, first_row, last_row);
  StepsInside(across, box.left, box.right, first_column, last_column);
  if (first_row >= last_row || first_column >= last_column) return true;
  const int64_t width = last_column - first_column, height = last_row - first_row;
  // The steps of the target's leftmost column and top row.
  const int64_t leftmost = across.Direction() > 0 ? first_column : last_column - 1;
  const int64_t topmost = down.Direction() > 0 ? first_row : last_row - 1;
  const bool mirrored = across.Direction() != across.SourceDirection();
  const int64_t source_x = across.SourceAt(leftmost), source_y = down.SourceAt(topmost);
  const int64_t source_low = mirrored ? source_x - width + 1 : source_x;
  if (!Inside(source_low, 0, from.width) || !Inside(source_low + width - 1, 0, from.width) ||
      !Inside(source_y, 0, from.height) || !Inside(source_y + height - 1, 0, from.height)) {
    return false;
  }
  const int x = static_cast<int>(across.At(leftmost) - left);
  const int y = static_cast<int>(down.At(topmost) - top);
  if (mirrored) {
    CopyPixelsMirrored(to, x, y, from, static_cast<int>(source_x), static_cast<int>(source_y),
                       static_cast<int>(width), static_cast<int>(height), op);
  } else {
    CopyPixels(to, x, y, from, static_cast<int>(source_x), static_cast<int>(source_y),
               static_cast<int>(width), static_cast<int>(height), op);
  }
  return true;
}

// The whole factor an axis enlarges by (1 for the same size), or 0 when it
// is not a whole one.
int64_t WholeFactor(const StretchAxis& axis) {
  const int64_t length = std::llabs(axis.length), source = std::llabs(axis.source_length);
  return length >= source && length % source == 0 ? length / source : 0;
}

// Each source pixel repeated `factor` times along a colour row: the row's
// last `width` pixels hold the source row, read before anything overwrites
// them (pixel j lands at j * factor, never past pixel j's own place).
void WidenRow(uint32_t* row, int64_t width, int64_t factor) {
  const uint32_t* source = row + (factor - 1) * width;
  for (int64_t j = 0; j < width; ++j) {
    const uint32_t pixel = source[j];
    std::fill(row + j * factor, row + (j + 1) * factor, pixel);
  }
}

// An enlargement by whole factors into a colour plane, copied, unclipped, not
// upside down (the cat drawn at a scale): each source row is copied once,
// widened in place and repeated, instead of finding every pixel's source.
// False when the copy needs the pixel-by-pixel walk.
bool CopyEnlarged(PixelPlane& to, int64_t left, int64_t top, const PixelBounds& box,
                  const PixelPlane& from, const StretchAxis& across, const StretchAxis& down,
                  RasterOp op) {
  const int64_t wide = WholeFactor(across), tall = WholeFactor(down);
  if (to.colours == nullptr || op != RasterOp::kCopy || wide == 0 || tall == 0 ||
      across.length < 0 || down.length < 0 || down.source_length < 0 ||
      PlanesShareMemory(to, from) || box.left != across.Low() || box.top != down.Low() ||
      box.right != across.High() || box.bottom != down.High()) {
    return false;
  }
  const int64_t width = std::llabs(across.source_length), height = down.source_length;
  const bool mirrored = across.source_length < 0;
  const int64_t source_low = mirrored ? across.source_origin - width + 1 : across.source_origin;
  if (!Inside(source_low, 0, from.width) || !Inside(source_low + width - 1, 0, from.width) ||
      !Inside(down.source_origin, 0, from.height) ||
      !Inside(down.source_origin + height - 1, 0, from.height)) {
    return false;
  }
  const int x = static_cast<int>(across.origin - left), w = static_cast<int>(width);
  for (int64_t r = 0; r < height; ++r) {
    const int y = static_cast<int>(down.origin + r * tall - top);
    const int sy = static_cast<int>(down.source_origin + r);
    const int parked = x + static_cast<int>((wide - 1) * width);
    if (mirrored) {
      CopyPixelsMirrored(to, parked, y, from, static_cast<int>(across.source_origin), sy, w, 1, op);
    } else {
      CopyPixels(to, parked, y, from, static_cast<int>(across.source_origin), sy, w, 1, op);
    }
    uint32_t* row = to.colours + static_cast<int64_t>(y) * to.pitch + x;
    WidenRow(row, width, wide);
    for (int64_t copy = 1; copy < tall; ++copy) {
      std::copy(row, row + width * wide, row + copy * to.pitch);
    }
  }
  return true;
}

// Every target pixel inside `box`, written into `to` whose (0, 0) is the
// target's (left, top).
void StretchInto(PixelPlane& to, int64_t left, int64_t top, const PixelBounds& box,
                 const PixelPlane& from, const StretchAxis& across, const StretchAxis& down,
                 RasterOp op) {
  if (CopyUnscaled(to, left, top, box, from, across, down, op)) return;
  if (CopyEnlarged(to, left, top, box, from, across, down, op)) return;
  int64_t first_row, last_row, first_column, last_column;
  StepsInside(down, box.top, box.bottom, first_row, last_row);
  StepsInside(across, box.left, box.right, first_column, last_column);
  for (int64_t row = first_row; row < last_row; ++row) {
    const int64_t source_y = down.SourceAt(row);
    if (!Inside(source_y, 0, from.height)) continue;
    for (int64_t column = first_column; column < last_column; ++column) {
      const int64_t source_x = across.SourceAt(column);
      if (!Inside(source_x, 0, from.width)) continue;
      CopyPixel(to, static_cast<int>(across.At(column) - left),
                static_cast<int>(down.At(row) - top), from, static_cast<int>(source_x),
                static_cast<int>(source_y), op);
    }
  }
}

// A stretch between memory contexts done by the server: whole factors,
// mirrored across or not, the target neither clipped nor upside down, the
// source inside its bitmap.
bool StretchedOnServer(GdiContext& target, GdiContext& source, const PixelBounds& box,
                       const StretchAxis& across, const StretchAxis& down, RasterOp op) {
  if (across.length < 0 || down.length < 0 || down.source_length < 0 || WholeFactor(across) == 0 ||
      WholeFactor(down) == 0 || box.left != across.Low() || box.top != down.Low() ||
      box.right != across.High() || box.bottom != down.High()) {
    return false;
  }
  const int64_t width = std::llabs(across.source_length);
  const int64_t left =
      across.source_length < 0 ? across.source_origin - width + 1 : across.source_origin;
  const GdiBitmap& from = *source.bitmap;
  if (!Inside(left, 0, from.width) || !Inside(left + width - 1, 0, from.width) ||
      !Inside(down.source_origin, 0, from.height) ||
      !Inside(down.source_origin + down.source_length - 1, 0, from.height)) {
    return false;
  }
  // Every field given, so the record is not cleared whole first.
  ServerCopyOp copy{.target = 0,
                    .source = 0,
                    .target_bits = false,
                    .source_bits = false,
                    .x = static_cast<int>(across.origin),
                    .y = static_cast<int>(down.origin),
                    .width = static_cast<int>(across.length),
                    .height = static_cast<int>(down.length),
                    .source_x = static_cast<int>(across.source_origin),
                    .source_y = static_cast<int>(down.source_origin),
                    .source_width = static_cast<int>(across.source_length),
                    .source_height = static_cast<int>(down.source_length),
                    .op = op,
                    .text = 0x000000,
                    .background = 0xFFFFFF};
  return DrawOnServer(target, source, copy);
}

BOOL Stretch(HDC target, const StretchAxis& across, const StretchAxis& down, HDC source,
             RasterOp op) {
  CopySide to, from;
  to.context = LiveContext(target);
  from.context = LiveContext(source);
  if (to.context == nullptr || from.context == nullptr) return FALSE;
  if (from.context->target != ContextKind::kMemory) return FALSE;
  const PixelBounds extent{across.Low(), down.Low(), across.High(), down.High()};
  // Only a memory target holding the whole extent (the mirrored or
  // enlarged cell of every tick) is stretched on the server; it needs no
  // bounds worked out.
  if (to.context->target == ContextKind::kMemory && extent.left >= 0 && extent.top >= 0 &&
      extent.right <= to.context->bitmap->width && extent.bottom <= to.context->bitmap->height) {
    PrepareTargetBitmap(to);
    if (StretchedOnServer(*to.context, *from.context, extent, across, down, op)) return TRUE;
  }
  if (!PrepareTarget(to, op != RasterOp::kCopy)) return FALSE;
  PrepareTargetBitmap(to);
  const PixelBounds box = Intersection(to.bounds, extent);
  if (box.right <= box.left || box.bottom <= box.top) return TRUE;
  BeforeMemoryCopy(*to.context, *from.context, false);
  const PixelPlane from_plane = BitmapPlane(*from.context);
  if (to.context->target == ContextKind::kMemory) {
    PixelPlane to_plane = BitmapPlane(*to.context);
    StretchInto(to_plane, 0, 0, box, from_plane, across, down, op);
    AfterMemoryCopy(*to.context);
    return TRUE;
  }
  const int x = static_cast<int>(box.left), y = static_cast<int>(box.top);
  const int width = static_cast<int>(box.right - box.left);
  const int height = static_cast<int>(box.bottom - box.top);
  PixelPlane to_plane;
  if (!BufferPlane(to, x, y, width, height, op != RasterOp::kCopy, to_plane)) return FALSE;
  StretchInto(to_plane, box.left, box.top, box, from_plane, across, down, op);
  return NativePutPixels(to.context->window, x, y, width, height, to_plane.colours, width) ? TRUE
                                                                                           : FALSE;
}

}  // namespace

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int source_x,
                int source_y, int source_width, int source_height, DWORD raster_operation) {
  if (FaultShouldFail("StretchBlt")) return FALSE;
  if (width == source_width && height == source_height && width > 0 && height > 0) {
    return CopyRectangle(target, x, y, width, height, source, source_x, source_y, raster_operation);
  }
  RasterOp op;
  if (!ToRasterOp(raster_operation, op)) return FALSE;
  if (width == 0 || height == 0 || source_width == 0 || source_height == 0) return TRUE;
  return Stretch(target, {x, width, source_x, source_width}, {y, height, source_y, source_height},
                 source, op);
}
