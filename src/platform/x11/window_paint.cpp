/*
 * Tracks which part of a window needs painting and brings finished pixels to the X server.
 * Requests grow one rectangle in the window's record, which BeginPaint hands out and clears.
 * Pixels come from a pixmap through CopyIntoWindow or from memory through NativePutPixels, and
 * both clip them to the window first. When the window restores from an image, they go into a
 * window-sized pixmap and from there to the window. RestoreFromImage can then put an area back
 * without a WM_PAINT, but only once a copy over the whole window has set restore_whole and while
 * no paint is pending.
 */
#include "platform/x11/window_paint.h"

#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/native_surfaces.h"
#include "platform/gdi/region_rectangles.h"
#include "platform/gdi/window_context.h"
#include "platform/x11/native_window.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/server_alpha.h"
#include "platform/x11/shape_alpha.h"
#include "platform/x11/window_shape.h"
#include "platform/x11/x11_connection.h"

// What needs painting is a single bounding rectangle, never a list: {0, 0, 10, 10} followed by
// {90, 90, 100, 100} leaves {0, 0, 100, 100}, with the untouched middle included. An area wholly
// outside the window adds nothing.
void InvalidateArea(NativeWindow& window, RECT area) {
  window.keeps_background = false;
  area.left = std::max<LONG>(0, area.left);
  area.top = std::max<LONG>(0, area.top);
  area.right = std::min<LONG>(area.right, window.width);
  area.bottom = std::min<LONG>(area.bottom, window.height);
  if (area.left >= area.right || area.top >= area.bottom) return;
  if (!window.invalid) {
    window.invalid = true;
    window.invalid_rect = area;
    return;
  }
  RECT& r = window.invalid_rect;
  // The braces build a complete RECT before r is overwritten, so the four sides are all worked out
  // from the old values.
  r = {std::min(r.left, area.left), std::min(r.top, area.top), std::max(r.right, area.right),
       std::max(r.bottom, area.bottom)};
}

namespace {

// The span must not be empty, as front() is read at once; InvalidateRgn returns early for an empty
// region.
RECT Bounds(std::span<const RegionRect> rectangles) {
  RECT bounds{rectangles.front().left, rectangles.front().top, rectangles.front().right,
              rectangles.front().bottom};
  for (const RegionRect& r : rectangles) {
    bounds = {std::min<LONG>(bounds.left, r.left), std::min<LONG>(bounds.top, r.top),
              std::max<LONG>(bounds.right, r.right), std::max<LONG>(bounds.bottom, r.bottom)};
  }
  return bounds;
}

// A window-sized image in our own byte order, kept for every later repaint.
XImage* WindowImage(X11Connection& x, NativeWindow& window) {
  if (window.image && window.image->width == window.width &&
      window.image->height == window.height) {
    return window.image;
  }
  // XDestroyImage frees the pixel data along with the image, which is why the data below comes
  // from calloc.
  if (window.image) XDestroyImage(window.image);
  size_t bytes = static_cast<size_t>(window.width) * window.height * 4;
  char* data = static_cast<char*>(std::calloc(bytes, 1));
  // The old image is already gone here, so the pointer must become null too, or the next call
  // would use freed memory.
  if (data == nullptr) return window.image = nullptr;
  window.image = XCreateImage(x.display, window.visual, static_cast<unsigned>(window.depth),
                              ZPixmap, 0, data, static_cast<unsigned>(window.width),
                              static_cast<unsigned>(window.height), 32, window.width * 4);
  if (window.image == nullptr) {
    // An image that was never made does not own the data, so it is freed by hand.
    std::free(data);
    return nullptr;
  }
  // XCreateImage sets the server's byte order. With the machine's own, CopyInto may write whole
  // uint32_t pixels, and XPutImage swaps the bytes if the server differs.
  window.image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  return window.image;
}

// A window with alpha has pixels 0xAARRGGBB (compositing.cpp takes no
// other visual for it).
void CopyInto(X11Connection& x, const NativeWindow& window, XImage& image, int left, int top,
              int width, int height, const uint32_t* pixels, int stride) {
  // Rows can be copied as they are only when the image has 32 bits per pixel and the channels
  // already lie as in the source; otherwise each pixel is converted by the visual's masks.
  const bool direct = (x.rgb_pixels || window.alpha) && image.bits_per_pixel == 32;
  const Visual& visual = *window.visual;
  ChannelMasks masks{visual.red_mask, visual.green_mask, visual.blue_mask};
  for (int row = 0; row < height; ++row) {
    // The stride counts pixels, not bytes, since it steps a uint32_t pointer.
    const uint32_t* from = pixels + static_cast<size_t>(row) * stride;
    if (direct) {
      char* to = image.data + static_cast<size_t>(top + row) * image.bytes_per_line + left * 4;
      std::memcpy(to, from, static_cast<size_t>(width) * 4);
      continue;
    }
    for (int column = 0; column < width; ++column) {
      XPutPixel(&image, left + column, top + row, PixelFromRgb(from[column], masks));
    }
  }
  if (!window.alpha) return;
  const RECT area{left, top, left + width, top + height};
  // The flag tells a window without a region from one whose region is empty, as both pass an empty
  // span. The last argument is the row length in pixels, hence the division by 4.
  ApplyShapeAlpha(window.region ? RegionRectangles(window.region) : std::span<const RegionRect>{},
                  window.region != nullptr, area, reinterpret_cast<uint32_t*>(image.data),
                  static_cast<size_t>(image.bytes_per_line) / 4);
}

// Made at first use and kept until FreePaintResources.
GC WindowGc(X11Connection& x, NativeWindow& window) {
  if (window.gc != nullptr) return window.gc;
  XGCValues values{};
  values.graphics_exposures = False;  // no NoExpose event for every copy
  window.gc = XCreateGC(x.display, window.xid, GCGraphicsExposures, &values);
  return window.gc;
}

// The window-sized pixmap that keeps what it shows, when it is to keep
// one; 0 when not.
Drawable RestorePixmap(X11Connection& x, NativeWindow& window) {
  if (!window.restores_from_image) {
    window.restore_whole = false;  // what it holds falls behind from now on
    return 0;
  }
  if (window.restore != 0 && window.restore_width == window.width &&
      window.restore_height == window.height) {
    return window.restore;
  }
  if (window.restore != 0) FreePixmap(x, window.restore);
  window.restore = NewPixmap(x, window.xid, window.width, window.height, window.depth);
  window.restore_width = window.width;
  window.restore_height = window.height;
  // A new pixmap's contents are undefined, so it may not serve restores until a copy has covered
  // the whole window.
  window.restore_whole = false;
  return window.restore;
}

// The part of (x, y, width, height) inside the window; false when none.
// Inline: its arguments are the copy's own, passed by reference.
[[gnu::always_inline]] inline bool ClipToWindow(const NativeWindow& window, int& x, int& y,
                                                int& width, int& height, int& source_x,
                                                int& source_y) {
  // For example, x = -5, width = 20 and source_x = 0 in a window 100 wide give left = 0 and right
  // = 15, so source_x becomes 5 and width 15.
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(window.width, x + width);
  const int bottom = std::min(window.height, y + height);
  if (left >= right || top >= bottom) return false;
  // The source moves by as much as was cut off, so this has to come before x and y are
  // overwritten.
  source_x += left - x;
  source_y += top - y;
  x = left;
  y = top;
  width = right - left;
  height = bottom - top;
  return true;
}

// Callers pass the clipped rectangle, so a copy larger than the window counts as whole too.
bool IsWhole(const NativeWindow& window, int x, int y, int width, int height) {
  return x == 0 && y == 0 && width == window.width && height == window.height;
}

// The layer's own request, as a tick's are (x11_requests.h); its number.
uint64_t Copy(X11Connection& x, NativeWindow& window, Drawable from, Drawable to, int from_x,
              int from_y, int width, int height, int to_x, int to_y) {
  if (window.copy_gc == 0) window.copy_gc = NewGc(x, window.xid, false);
  return CopyArea(x, from, to, window.copy_gc, from_x, from_y, to_x, to_y, width, height);
}

// The area as the restore pixmap holds it now, shown in the window.
void ShowKept(X11Connection& x, NativeWindow& window, Drawable kept, int left, int top, int width,
              int height) {
  // The flag is raised here but not lowered: a partial copy into a whole pixmap leaves it whole,
  // and one into a new pixmap leaves it incomplete.
  if (IsWhole(window, left, top, width, height)) window.restore_whole = true;
  Copy(x, window, kept, window.xid, left, top, width, height, left, top);
}

// GetDC and GetWindowDC get the same kind of context and differ only in the name given to fault
// injection.
HDC WindowContext(HWND handle, const char* call) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || FaultShouldFail(call)) return nullptr;
  return CreateWindowContext(window, window->width, window->height);
}

}  // namespace

// The size comes from the record, so a resize must store the new width and height before calling
// this.
void InvalidateWhole(NativeWindow& window) {
  InvalidateArea(window, {0, 0, window.width, window.height});
}

bool RestoreFromImage(NativeWindow& window, RECT area) {
  X11Connection* x = X11IfOpen();
  // With a paint pending, the kept pixels are out of date somewhere, and the paint will bring new
  // ones. A pixmap of another size belongs to the window before a resize.
  if (x == nullptr || !window.restores_from_image || window.invalid || window.restore == 0 ||
      !window.restore_whole || window.restore_width != window.width ||
      window.restore_height != window.height) {
    return false;
  }
  area = {std::max<LONG>(0, area.left), std::max<LONG>(0, area.top),
          std::min<LONG>(area.right, window.width), std::min<LONG>(area.bottom, window.height)};
  // Nothing of the area lies inside the window, so there is nothing to put back and no paint is
  // due.
  if (area.left >= area.right || area.top >= area.bottom) return true;
  Copy(*x, window, window.restore, window.xid, area.left, area.top, area.right - area.left,
       area.bottom - area.top, area.left, area.top);
  return true;
}

bool CopyIntoWindow(X11Connection& x, NativeWindow& window, Drawable source, int x_at, int y_at,
                    int width, int height, int source_x, int source_y) {
  // A copy that falls wholly outside the window counts as done.
  if (!ClipToWindow(window, x_at, y_at, width, height, source_x, source_y)) return true;
  const bool whole = IsWhole(window, x_at, y_at, width, height);
  uint64_t painted = 0;
  if (const Drawable kept = RestorePixmap(x, window)) {
    // With a restore pixmap, the number kept is that of the copy into it, not of the later one
    // that shows it.
    painted = Copy(x, window, source, kept, source_x, source_y, width, height, x_at, y_at);
    ShowKept(x, window, kept, x_at, y_at, width, height);
  } else {
    painted = Copy(x, window, source, window.xid, source_x, source_y, width, height, x_at, y_at);
  }
  if (whole) window.painted_serial = painted;
  // Runs after the copies have been requested, and only when they covered the whole window.
  if (whole) SendDueShape(x, window);
  return true;
}

// The old invalid_rect stays behind but means nothing while invalid is false; the next request
// overwrites it.
void Validate(NativeWindow& window) {
  window.invalid = false;
  window.keeps_background = false;
}

// The image is the client's own memory and goes even without a connection; the rest lives on the
// server and needs one. Clearing restore also makes RestoreFromImage refuse.
void FreePaintResources(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (window.image) XDestroyImage(window.image);
  if (window.gc && x) XFreeGC(x->display, window.gc);
  if (window.copy_gc && x) FreeGc(*x, window.copy_gc);
  if (window.restore && x) FreePixmap(*x, window.restore);
  if (x) FreeAlphaPictures(*x, window);
  window.image = nullptr;
  window.gc = nullptr;
  window.copy_gc = 0;
  window.restore = 0;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr) return FALSE;
  // Worked out before InvalidateArea, which clears keeps_background. The background is kept only
  // if no pending request asked to erase: after one with erase set, a later one without it does
  // not bring the flag back.
  bool keeps = !erase && (!window->invalid || window->keeps_background);
  InvalidateArea(*window, rect ? *rect : RECT{0, 0, window->width, window->height});
  window->keeps_background = keeps && window->invalid;
  return TRUE;
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase) {
  if (region == nullptr) return InvalidateRect(handle, nullptr, erase);
  std::span<const RegionRect> rectangles = RegionRectangles(region);
  // An empty region asks for no painting, so only the handle decides the result.
  if (rectangles.empty()) return LiveWindow(handle) ? TRUE : FALSE;
  RECT bounds = Bounds(rectangles);
  return InvalidateRect(handle, &bounds, erase);
}

BOOL UpdateWindow(HWND handle) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr) return FALSE;
  // A hidden window keeps its request pending.
  if (window->invalid && IsVisible(*window)) SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || paint == nullptr) return nullptr;
  *paint = {};
  // Failing here leaves the request pending, as Validate has not run, and a null hdc in the
  // cleared structure, which EndPaint passes over.
  if (FaultShouldFail("BeginPaint")) return nullptr;
  paint->rcPaint =
      window->invalid ? window->invalid_rect : RECT{0, 0, window->width, window->height};
  // The request is taken away before the program paints, not in EndPaint, so anything invalidated
  // while painting asks for another paint. The rectangle has to be read first.
  Validate(*window);
  paint->hdc = CreatePaintContext(window, window->width, window->height, paint->rcPaint);
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint != nullptr && paint->hdc != nullptr) FreeWindowContext(paint->hdc);
  return TRUE;
}

HDC GetWindowDC(HWND window) { return WindowContext(window, "GetWindowDC"); }
HDC GetDC(HWND window) { return WindowContext(window, "GetDC"); }

int ReleaseDC(HWND, HDC context) { return FreeWindowContext(context); }

bool NativePutPixels(HWND handle, int x, int y, int width, int height, const uint32_t* pixels,
                     int stride) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* server = X11IfOpen();
  if (window == nullptr || server == nullptr || pixels == nullptr) return false;
  int left = x, top = y, from_x = 0, from_y = 0;
  // Clipping comes before CopyInto, which writes into the window-sized image without checking
  // bounds.
  if (!ClipToWindow(*window, left, top, width, height, from_x, from_y)) return true;
  XImage* image = WindowImage(*server, *window);
  if (image == nullptr) return false;
  GC gc = WindowGc(*server, *window);
  // Skips what was clipped off the top and left: x = -5 and y = -2 with a stride of 100 start at
  // pixel 2 * 100 + 5 = 205.
  const uint32_t* first = pixels + static_cast<ptrdiff_t>(from_y) * stride + from_x;
  CopyInto(*server, *window, *image, left, top, width, height, first, stride);
  const bool whole = IsWhole(*window, left, top, width, height);
  if (whole) window->painted_serial = XNextRequest(server->display);
  const Drawable kept = RestorePixmap(*server, *window);
  // Through Xlib, whose XPutImage takes an image of any format: pixels put
  // from memory are no tick's of a server that draws our pictures.
  XPutImage(server->display, kept != 0 ? kept : window->xid, gc, image, left, top, left, top,
            static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The pixels have so far reached only the restore pixmap; this copy shows them in the window.
  if (kept != 0) {
    if (whole) window->restore_whole = true;
    XCopyArea(server->display, kept, window->xid, gc, left, top, static_cast<unsigned>(width),
              static_cast<unsigned>(height), left, top);
  }
  if (whole) SendDueShape(*server, *window);
  return true;
}
