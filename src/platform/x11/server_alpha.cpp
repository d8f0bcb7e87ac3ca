#include "platform/x11/server_alpha.h"

#include <algorithm>

#include "platform/gdi/region_rectangles.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_shape.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

bool SameShape(std::span<const RegionRect> a, const std::vector<RegionRect>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const RegionRect& p, const RegionRect& q) {
           return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
         });
}

// Fills the mask: 0 everywhere, 1 inside the region's rectangles.
void DrawMask(X11Connection& x, NativeWindow& window, std::span<const RegionRect> shape) {
  if (window.mask_gc == nullptr) {
    XGCValues values{};
    values.graphics_exposures = False;
    window.mask_gc = XCreateGC(x.display, window.alpha_mask, GCGraphicsExposures, &values);
  }
  XSetForeground(x.display, window.mask_gc, 0);
  XFillRectangle(x.display, window.alpha_mask, window.mask_gc, 0, 0,
                 static_cast<unsigned>(window.width), static_cast<unsigned>(window.height));
  std::vector<XRectangle>& rectangles = Layer().server_drawing.mask_rectangles;
  ToXRectangles(shape, rectangles);
  XSetForeground(x.display, window.mask_gc, 1);
  XFillRectangles(x.display, window.alpha_mask, window.mask_gc, rectangles.data(),
                  static_cast<int>(rectangles.size()));
}

// The mask of the window's region, drawn again when the region changed;
// None when the window has no region (all of it is opaque).
Picture RegionMask(X11Connection& x, NativeWindow& window) {
  if (window.region == nullptr) return None;
  const std::span<const RegionRect> shape = RegionRectangles(window.region);
  const bool sized = window.alpha_mask != 0 && window.mask_width == window.width &&
                     window.mask_height == window.height;
  if (sized && SameShape(shape, window.mask_shape)) return window.mask_picture;
  if (!sized) {
    if (window.mask_picture != 0) XRenderFreePicture(x.display, window.mask_picture);
    if (window.alpha_mask != 0) XFreePixmap(x.display, window.alpha_mask);
    window.alpha_mask = XCreatePixmap(x.display, window.xid, static_cast<unsigned>(window.width),
                                      static_cast<unsigned>(window.height), 1);
    window.mask_picture =
        XRenderCreatePicture(x.display, window.alpha_mask,
                             XRenderFindStandardFormat(x.display, PictStandardA1), 0, nullptr);
    window.mask_width = window.width;
    window.mask_height = window.height;
  }
  DrawMask(x, window, shape);
  window.mask_shape.assign(shape.begin(), shape.end());
  return window.mask_picture;
}

Picture WindowPicture(X11Connection& x, NativeWindow& window) {
  if (window.picture != 0) return window.picture;
  XRenderPictFormat* format = XRenderFindVisualFormat(x.display, window.visual);
  if (format == nullptr) return 0;
  window.picture = XRenderCreatePicture(x.display, window.xid, format, 0, nullptr);
  return window.picture;
}

}  // namespace

// Src through the mask: inside the region the twin's colours, opaque (its
// format has no alpha), outside them all clear, as ApplyShapeAlpha gives
// them in memory.
bool ComposeIntoAlphaWindow(X11Connection& x, NativeWindow& window, Picture source, int x_at,
                            int y_at, int width, int height, int source_x, int source_y) {
  const Picture target = WindowPicture(x, window);
  if (source == 0 || target == 0) return false;
  const Picture mask = RegionMask(x, window);
  const bool whole = x_at == 0 && y_at == 0 && width == window.width && height == window.height;
  if (whole) window.painted_serial = NextRequest(x.display);
  XRenderComposite(x.display, PictOpSrc, source, mask, target, source_x, source_y, x_at, y_at, x_at,
                   y_at, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (whole) SendDueShape(x, window);
  return true;
}

void FreeAlphaPictures(X11Connection& x, NativeWindow& window) {
  if (window.picture != 0) XRenderFreePicture(x.display, window.picture);
  if (window.mask_picture != 0) XRenderFreePicture(x.display, window.mask_picture);
  if (window.alpha_mask != 0) XFreePixmap(x.display, window.alpha_mask);
  if (window.mask_gc != nullptr) XFreeGC(x.display, window.mask_gc);
  window.picture = window.mask_picture = 0;
  window.alpha_mask = 0;
  window.mask_gc = nullptr;
  window.mask_shape.clear();
}
