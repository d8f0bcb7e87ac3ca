// How a copy reaches a context's pixels: a memory context's bitmap directly,
// a window's or the screen's through a buffer of the context's that carries
// them to or from the windowing half.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster_copy.h"

struct PixelBounds {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// One side of a copy: the part of the context that can be used, and for a
// window or the display, where the context's (0, 0) is on the screen.
struct CopySide {
  GdiContext* context = nullptr;
  PixelBounds bounds;
  int screen_x = 0;
  int screen_y = 0;
};

// The raster operations we draw: SRCCOPY, SRCAND and SRCPAINT. Inline:
// every copy asks.
[[gnu::always_inline]] inline bool ToRasterOp(DWORD code, RasterOp& op) {
  if (code == SRCCOPY) {
    op = RasterOp::kCopy;
  } else if (code == SRCAND) {
    op = RasterOp::kAnd;
  } else if (code == SRCPAINT) {
    op = RasterOp::kOr;
  } else {
    return false;
  }
  return true;
}

PixelBounds Intersection(const PixelBounds& a, const PixelBounds& b);

// Fills in the side's bounds. `read`: the side's pixels will be read. Only
// a window's part on the screen can be read, as the server keeps no more of
// it; the display can only be read.
bool PrepareSide(CopySide& side, bool read);

// PrepareSide for the side a copy draws into: a paint context's side is
// also kept to the area being painted.
bool PrepareTarget(CopySide& side, bool read);

// A memory context's bitmap is made 32-bit if it was paletted, since it
// is about to be drawn into. Called before either side's plane is taken.
void PrepareTargetBitmap(const CopySide& side);

// The selected bitmap of a memory context, with the context's colours.
PixelPlane BitmapPlane(const GdiContext& context);

// A colour plane over the context's buffer, `width` by `height`, filled when
// `read` is set from (x, y) of the side: a window's own pixels, or the
// screen's. Grows the buffer only
// when it is too small.
bool BufferPlane(CopySide& side, int x, int y, int width, int height, bool read, PixelPlane& plane);
