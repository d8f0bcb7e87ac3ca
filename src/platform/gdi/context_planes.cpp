/*
 * Turns each side of a copy into usable bounds and a pixel plane. PrepareSide or PrepareTarget
 * comes first and sets the bounds; a memory context then goes through BitmapPlane, straight to its
 * bitmap, while windows and the display go through BufferPlane, whose pixels sit in the context's
 * scratch storage.
 */
#include "platform/gdi/context_planes.h"

#include <algorithm>

#include "platform/gdi/native_surfaces.h"

namespace {

PixelPlane ContextColours(const GdiContext& context) {
  PixelPlane plane;
  plane.text = ScreenColour(context.text_colour);
  plane.background = ScreenColour(context.background_colour);
  return plane;
}

}  // namespace

// Rectangles that don't meet give an inverted result, not a zero one: columns 0 to 10 and 20 to 30
// give left 20, right 10. Treat right <= left or bottom <= top as empty.
PixelBounds Intersection(const PixelBounds& a, const PixelBounds& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool PrepareSide(CopySide& side, bool read) {
  const GdiContext& context = *side.context;
  if (context.target == ContextKind::kMemory) {
    side.bounds = {0, 0, context.bitmap->width, context.bitmap->height};
    return true;
  }
  side.bounds = {0, 0, context.width, context.height};
  if (context.target == ContextKind::kDisplay) return read;  // we never draw on the screen itself
  if (!read) return true;
  POINT origin{0, 0};
  if (!ClientToScreen(context.window, &origin)) return false;
  side.screen_x = origin.x;
  side.screen_y = origin.y;
  // The screen in client coordinates: with the client origin at x = -50 on a 1920-wide screen it
  // spans 50 to 1970, which cuts off client columns 0 to 49.
  const PixelBounds screen{-int64_t{origin.x}, -int64_t{origin.y},
                           GetSystemMetrics(SM_CXSCREEN) - int64_t{origin.x},
                           GetSystemMetrics(SM_CYSCREEN) - int64_t{origin.y}};
  side.bounds = Intersection(side.bounds, screen);
  return true;
}

void PrepareTargetBitmap(const CopySide& side) {
  if (side.context->target == ContextKind::kMemory) MakeDrawable(*side.context->bitmap);
}

PixelPlane BitmapPlane(const GdiContext& context) {
  PixelPlane plane = BitmapPixels(*context.bitmap);
  const PixelPlane colours = ContextColours(context);
  plane.text = colours.text;
  plane.background = colours.background;
  return plane;
}

bool PrepareTarget(CopySide& side, bool read) {
  if (!PrepareSide(side, read)) return false;
  const GdiContext& context = *side.context;
  if (context.target == ContextKind::kWindow && context.painting) {
    const RECT& area = context.paint_area;
    side.bounds = Intersection(side.bounds, {area.left, area.top, area.right, area.bottom});
  }
  return true;
}

bool BufferPlane(CopySide& side, int x, int y, int width, int height, bool read,
                 PixelPlane& plane) {
  GdiContext& context = *side.context;
  const size_t size = static_cast<size_t>(width) * height;
  // Growing can move the storage, and a context has just one scratch, so a plane taken earlier
  // from the same context must not be used after this.
  if (context.scratch.size() < size) context.scratch.resize(size);
  plane = ContextColours(context);
  plane.colours = context.scratch.data();
  plane.width = plane.pitch = width;
  plane.height = height;
  // Without a read the plane still holds whatever the last use left there.
  if (!read) return true;
  if (context.target == ContextKind::kWindow) {
    return NativeReadWindow(context.window, x, y, width, height, plane.colours, width);
  }
  return NativeReadScreen(side.screen_x + x, side.screen_y + y, width, height, plane.colours,
                          width);
}
