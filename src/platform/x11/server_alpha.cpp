/*
 * Draws a source picture into a window through XRender, with a one-bit mask of the window's region
 * deciding which pixels come out clear. ComposeIntoAlphaWindow fetches the window's picture and
 * mask, both made when first needed and kept in the NativeWindow, then sends one composite. The
 * mask is drawn again only when the window's size or its region differs from what was noted at the
 * last drawing. FreeAlphaPictures gives all of it back.
 */
#include "platform/x11/server_alpha.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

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

// Whether the mask was last drawn from these rectangles: regions of one
// list hold the same ones, so the number tells without a compare.
bool MaskIsOf(const NativeWindow& window, const RegionShape& shape) {
  if (shape.list != 0) return window.mask_list == shape.list;
  // The number must be 0 as well: after a numbered region mask_shape is empty, and an empty
  // unnumbered region would otherwise match a mask that still shows the old one.
  return window.mask_list == 0 && SameShape(shape.rectangles, window.mask_shape);
}

void NoteMaskOf(NativeWindow& window, const RegionShape& shape) {
  window.mask_list = shape.list;
  if (shape.list != 0) {
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<RegionRect>().swap(window.mask_shape);
  } else {
    window.mask_shape.assign(shape.rectangles.begin(), shape.rectangles.end());
  }
}

void Fill(X11Connection& x, const NativeWindow& window, uint32_t colour,
          std::span<const XRectangle> areas) {
  ChangeGc(x, window.mask_gc, XCB_GC_FOREGROUND, {&colour, 1});
  FillRectangles(x, window.alpha_mask, window.mask_gc, areas);
}

// Fills the mask: 0 everywhere, 1 inside the region's rectangles.
void DrawMask(X11Connection& x, NativeWindow& window, std::span<const RegionRect> shape) {
  // The context outlives the pixmap it was made for: a resized mask has the same depth, so the
  // context still fits it.
  if (window.mask_gc == 0) window.mask_gc = NewGc(x, window.alpha_mask, false);
  std::vector<XRectangle>& rectangles = Layer().server_drawing.mask_rectangles;
  const XRectangle all{0, 0, Card16(window.width), Card16(window.height)};
  // Clearing comes first, since a new pixmap's contents are undefined and a kept one still holds
  // the last region.
  Fill(x, window, 0, {&all, 1});
  ToXRectangles(shape, rectangles);
  Fill(x, window, 1, rectangles);
}

// The mask of the window's region, drawn again when the region changed;
// None when the window has no region (all of it is opaque).
Picture RegionMask(X11Connection& x, NativeWindow& window) {
  if (window.region == nullptr) return None;
  const RegionShape shape = ShapeOfRegion(window.region);
  // The mask is exactly as large as the window. Going from 100x80 to 120x80 replaces pixmap and
  // picture and draws again, even when the region is the same.
  const bool sized = window.alpha_mask != 0 && window.mask_width == window.width &&
                     window.mask_height == window.height;
  if (sized && MaskIsOf(window, shape)) return window.mask_picture;
  if (!sized) {
    if (window.mask_picture != 0) FreePicture(x, window.mask_picture);
    if (window.alpha_mask != 0) FreePixmap(x, window.alpha_mask);
    window.alpha_mask = NewPixmap(x, window.xid, window.width, window.height, 1);
    window.mask_picture = NewPicture(x, window.alpha_mask, BitsPictureFormat(x));
    window.mask_width = window.width;
    window.mask_height = window.height;
  }
  DrawMask(x, window, shape.rectangles);
  NoteMaskOf(window, shape);
  return window.mask_picture;
}

Picture WindowPicture(X11Connection& x, NativeWindow& window) {
  if (window.picture != 0) return window.picture;
  const uint32_t format = PictureFormatOf(x, window.visual);
  // Without a format nothing is stored, and ComposeIntoAlphaWindow returns false before it touches
  // the mask.
  if (format == 0) return 0;
  window.picture = NewPicture(x, window.xid, format);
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
  // The mask is read at the same offset as the target, because both are in window coordinates;
  // only the source has an offset of its own.
  const uint64_t composite = Composite(x, XCB_RENDER_PICT_OP_SRC, static_cast<uint32_t>(source),
                                       static_cast<uint32_t>(mask), static_cast<uint32_t>(target),
                                       source_x, source_y, x_at, y_at, x_at, y_at, width, height);
  // Only a composite over the whole window counts as its painting: in a 200x100 window, a 200x50
  // strip at 0,0 leaves the serial alone and sends no shape.
  if (whole) window.painted_serial = composite;
  if (whole) SendDueShape(x, window);
  return true;
}

void FreeAlphaPictures(X11Connection& x, NativeWindow& window) {
  if (window.picture != 0) FreePicture(x, window.picture);
  if (window.mask_picture != 0) FreePicture(x, window.mask_picture);
  if (window.alpha_mask != 0) FreePixmap(x, window.alpha_mask);
  if (window.mask_gc != 0) FreeGc(x, window.mask_gc);
  // With the ids zeroed a second call frees nothing, and the next composite makes everything anew;
  // the old mask size may stay, as RegionMask checks alpha_mask first.
  window.picture = window.mask_picture = 0;
  window.alpha_mask = 0;
  window.mask_gc = 0;
  window.mask_list = 0;
  window.mask_shape.clear();
}
