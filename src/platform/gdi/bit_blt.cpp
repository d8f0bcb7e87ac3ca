// Rectangle copies between memory, window and display contexts, clipped to
// both sides. Window pixels go out through NativePutPixels.
#include "platform/gdi/bit_blt.h"

#include <algorithm>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/context_planes.h"
#include "platform/gdi/native_surfaces.h"
#include "platform/gdi/server_routes.h"

namespace {

// A copy's rectangles: target corner, source corner, size.
struct CopyArea {
  int64_t x, y, source_x, source_y, width, height;
};

void ClipAxis(int64_t& target, int64_t& source, int64_t& length, int64_t target_low,
              int64_t target_high, int64_t source_low, int64_t source_high) {
  const int64_t cut = std::max(target_low - target, source_low - source);
  if (cut > 0) {
    target += cut;
    source += cut;
    length -= cut;
  }
  length = std::min({length, target_high - target, source_high - source});
}

bool Clip(CopyArea& area, const PixelBounds& target, const PixelBounds& source) {
  ClipAxis(area.x, area.source_x, area.width, target.left, target.right, source.left, source.right);
  ClipAxis(area.y, area.source_y, area.height, target.top, target.bottom, source.top,
           source.bottom);
  return area.width > 0 && area.height > 0;
}

// The source's pixels; for a window or the display they are read into its
// buffer, and the area's source corner moves to the buffer's (0, 0).
bool SourcePlane(CopySide& side, CopyArea& area, PixelPlane& plane) {
  if (side.context->target == ContextKind::kMemory) {
    plane = BitmapPlane(*side.context);
    return true;
  }
  if (!BufferPlane(side, static_cast<int>(area.source_x), static_cast<int>(area.source_y),
                   static_cast<int>(area.width), static_cast<int>(area.height), true, plane)) {
    return false;
  }
  area.source_x = area.source_y = 0;
  return true;
}

bool CopyToWindow(CopySide& target, const CopyArea& area, const PixelPlane& from, RasterOp op) {
  const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
  const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
  HWND window = target.context->window;
  if (op == RasterOp::kCopy && from.colours != nullptr) {  // straight from the source's rows
    return NativePutPixels(window, x, y, width, height,
                           &from.colours[area.source_y * from.pitch + area.source_x], from.pitch);
  }
  PixelPlane to;
  if (!BufferPlane(target, x, y, width, height, op != RasterOp::kCopy, to)) return false;
  CopyPixels(to, 0, 0, from, static_cast<int>(area.source_x), static_cast<int>(area.source_y),
             width, height, op);
  return NativePutPixels(window, x, y, width, height, to.colours, to.pitch);
}

// A same-size copy as the server takes it. Every field is given: one set
// after the record was made would have it cleared whole first.
ServerCopyOp SameSizeCopy(int x, int y, int width, int height, int source_x, int source_y,
                          RasterOp op) {
  return {.target = 0,
          .source = 0,
          .target_bits = false,
          .source_bits = false,
          .x = x,
          .y = y,
          .width = width,
          .height = height,
          .source_x = source_x,
          .source_y = source_y,
          .source_width = width,
          .source_height = height,
          .op = op,
          .text = 0x000000,
          .background = 0xFFFFFF};
}

// The copy done by the server, when it can: between memory contexts, from a
// memory context into a window, from the screen into a memory context.
// kNotHere leaves it to memory.
ServerResult CopiedOnServer(const CopySide& to, const CopySide& from, const CopyArea& area,
                            RasterOp op) {
  GdiContext& target = *to.context;
  GdiContext& source = *from.context;
  const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
  const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
  const int source_x = static_cast<int>(area.source_x);
  const int source_y = static_cast<int>(area.source_y);
  if (source.target == ContextKind::kDisplay) {
    if (target.target != ContextKind::kMemory) return ServerResult::kNotHere;
    return ReadScreenOnServer(target, x, y, width, height, from.screen_x + source_x,
                              from.screen_y + source_y, op);
  }
  if (source.target != ContextKind::kMemory) return ServerResult::kNotHere;
  bool done = false;
  if (target.target == ContextKind::kWindow) {
    done = CopyToWindowOnServer(target, source, x, y, width, height, source_x, source_y, op);
    return done ? ServerResult::kDone : ServerResult::kNotHere;
  }
  ServerCopyOp copy = SameSizeCopy(x, y, width, height, source_x, source_y, op);
  done = DrawOnServer(target, source, copy);
  return done ? ServerResult::kDone : ServerResult::kNotHere;
}

// A copy into every pixel of a memory context's bitmap.
bool OverwritesBitmap(const GdiContext& target, const CopyArea& area, RasterOp op) {
  return target.target == ContextKind::kMemory && op == RasterOp::kCopy && area.x == 0 &&
         area.y == 0 && area.width == target.bitmap->width && area.height == target.bitmap->height;
}

// The copy, its sides prepared and its area clipped (not empty): on the
// server when it can be, else in memory.
BOOL CopyClipped(CopySide& to, CopySide& from, CopyArea& area, RasterOp op) {
  const ServerResult on_server = CopiedOnServer(to, from, area, op);
  if (on_server != ServerResult::kNotHere) return on_server == ServerResult::kDone ? TRUE : FALSE;
  BeforeMemoryCopy(*to.context, *from.context, OverwritesBitmap(*to.context, area, op));
  PixelPlane from_plane;
  if (!SourcePlane(from, area, from_plane)) return FALSE;
  if (to.context->target == ContextKind::kWindow) {
    return CopyToWindow(to, area, from_plane, op) ? TRUE : FALSE;
  }
  PixelPlane to_plane = BitmapPlane(*to.context);
  CopyPixels(to_plane, static_cast<int>(area.x), static_cast<int>(area.y), from_plane,
             static_cast<int>(area.source_x), static_cast<int>(area.source_y),
             static_cast<int>(area.width), static_cast<int>(area.height), op);
  AfterMemoryCopy(*to.context);
  return TRUE;
}

// Asked of both sides of every copy, so kept inline even where the build is
// for size.
[[gnu::always_inline]] inline bool WithinBitmap(const GdiContext& context, int64_t x, int64_t y,
                                                int64_t width, int64_t height) {
  return context.target == ContextKind::kMemory && x >= 0 && y >= 0 &&
         x + width <= context.bitmap->width && y + height <= context.bitmap->height;
}

// Inside a window context's drawable and, while painting, the part being
// painted: the target bounds of a copy that does not read the window.
bool InsideWindow(const GdiContext& context, int64_t x, int64_t y, int64_t width, int64_t height) {
  if (context.target != ContextKind::kWindow) return false;
  const RECT& paint = context.paint_area;
  const bool inside_paint =
      !context.painting ||
      (x >= paint.left && y >= paint.top && x + width <= paint.right && y + height <= paint.bottom);
  return inside_paint && x >= 0 && y >= 0 && x + width <= context.width &&
         y + height <= context.height;
}

// A copy between memory contexts that lies inside both bitmaps (every copy
// that composes a frame): it needs neither the sides' bounds nor clipping.
// Drawn in memory when the server does not take it.
BOOL CopyInsideBitmapsInMemory(GdiContext& to, GdiContext& from, const ServerCopyOp& copy) {
  const CopyArea area{copy.x, copy.y, copy.source_x, copy.source_y, copy.width, copy.height};
  BeforeMemoryCopy(to, from, OverwritesBitmap(to, area, copy.op));
  PixelPlane to_plane = BitmapPlane(to);
  CopyPixels(to_plane, copy.x, copy.y, BitmapPlane(from), copy.source_x, copy.source_y, copy.width,
             copy.height, copy.op);
  AfterMemoryCopy(to);
  return TRUE;
}

[[gnu::always_inline]] inline BOOL CopyInsideBitmaps(GdiContext& to, GdiContext& from,
                                                     ServerCopyOp& copy) {
  if (IsPaletted(*to.bitmap)) MakeDrawable(*to.bitmap);
  if (DrawOnServer(to, from, copy)) return TRUE;
  return CopyInsideBitmapsInMemory(to, from, copy);
}

// Any other copy: the sides' bounds found, the area clipped to them. A copy
// from a bitmap into a window that stays inside both (the painted frame)
// needs neither, and the server takes it straight away when it can.
BOOL CopyBetweenSides(GdiContext& to_context, GdiContext& from_context, int x, int y, int width,
                      int height, int source_x, int source_y, RasterOp op) {
  const bool into_window = op == RasterOp::kCopy && width > 0 && height > 0 &&
                           InsideWindow(to_context, x, y, width, height) &&
                           WithinBitmap(from_context, source_x, source_y, width, height);
  if (into_window &&
      CopyToWindowOnServer(to_context, from_context, x, y, width, height, source_x, source_y, op)) {
    return TRUE;
  }
  CopyArea area{x, y, source_x, source_y, width, height};
  if (&to_context == &from_context && to_context.target != ContextKind::kMemory) return FALSE;
  CopySide to, from;
  to.context = &to_context;
  from.context = &from_context;
  if (into_window) return CopyClipped(to, from, area, op);
  if (!PrepareTarget(to, op != RasterOp::kCopy) || !PrepareSide(from, true)) return FALSE;
  PrepareTargetBitmap(to);
  if (!Clip(area, to.bounds, from.bounds)) return TRUE;
  return CopyClipped(to, from, area, op);
}

// BitBlt's copy, kept inline in BitBlt: a tick makes some ten of them, and
// a call of its own would cost each its arguments passed over again.
[[gnu::always_inline]] inline BOOL RectangleCopy(HDC target, int x, int y, int width, int height,
                                                 HDC source, int source_x, int source_y,
                                                 DWORD raster_operation) {
  RasterOp op;
  GdiContext* to_context = LiveContext(target);
  GdiContext* from_context = LiveContext(source);
  if (!ToRasterOp(raster_operation, op) || to_context == nullptr || from_context == nullptr) {
    return FALSE;
  }
  if (width > 0 && height > 0 && WithinBitmap(*to_context, x, y, width, height) &&
      WithinBitmap(*from_context, source_x, source_y, width, height)) {
    ServerCopyOp copy = SameSizeCopy(x, y, width, height, source_x, source_y, op);
    return CopyInsideBitmaps(*to_context, *from_context, copy);
  }
  return CopyBetweenSides(*to_context, *from_context, x, y, width, height, source_x, source_y, op);
}

}  // namespace

BOOL CopyRectangle(HDC target, int x, int y, int width, int height, HDC source, int source_x,
                   int source_y, DWORD raster_operation) {
  return RectangleCopy(target, x, y, width, height, source, source_x, source_y, raster_operation);
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD raster_operation) {
  if (FaultShouldFail("BitBlt")) return FALSE;
  return RectangleCopy(target, x, y, width, height, source, source_x, source_y, raster_operation);
}
