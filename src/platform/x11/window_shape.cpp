// SetWindowRgn: the region becomes the window's shape, both what shows and
// what takes the pointer, so the desktop shows through and clicks fall
// through outside it (a window with alpha shows it by its alpha instead).
// The window owns the region from then on.
#include "platform/x11/window_shape.h"

#include <X11/extensions/shape.h>

#include "platform/gdi/region_rectangles.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/x11_connection.h"

namespace {

void SendRectangles(X11Connection& x, const NativeWindow& window, int kind) {
  // Sorted by top then left and banded, as the region gives them.
  XShapeCombineRectangles(x.display, window.xid, kind, 0, 0,
                          const_cast<XRectangle*>(window.shape_rectangles.data()),
                          static_cast<int>(window.shape_rectangles.size()), ShapeSet, YXBanded);
}

// One request shapes a window without alpha: while its input shape is
// unset the server takes input within the bounding shape alone.
// Nothing can be drawn outside a window's shape, and some compositing
// managers draw a window with alpha whole, shape or not, others by its
// shape and without its alpha. So such a window is unshaped first (its
// input shape set, so that clicks still fall through outside the cat),
// painted whole with its new alpha (clear outside the new shape), and only
// then given its new shape (SendDueShape): what shows is right either way.
void SendShape(X11Connection& x, NativeWindow& window, HRGN region) {
  if (region == nullptr || window.alpha) {
    XShapeCombineMask(x.display, window.xid, ShapeBounding, 0, 0, None, ShapeSet);
  }
  window.bounding_due = false;
  if (region == nullptr) {
    XShapeCombineMask(x.display, window.xid, ShapeInput, 0, 0, None, ShapeSet);
    return;
  }
  std::span<const RegionRect> rectangles = RegionRectangles(region);
  std::vector<XRectangle>& shape = window.shape_rectangles;  // reused: grows once
  shape.resize(rectangles.size());
  for (size_t i = 0; i < rectangles.size(); ++i) {
    const RegionRect& r = rectangles[i];
    shape[i] = {r.left, r.top, static_cast<unsigned short>(r.right - r.left),
                static_cast<unsigned short>(r.bottom - r.top)};
  }
  if (window.alpha) {
    SendRectangles(x, window, ShapeInput);
    window.bounding_due = true;
  } else {
    SendRectangles(x, window, ShapeBounding);
  }
}

}  // namespace

void ReleaseWindowRegion(NativeWindow& window) {
  if (window.region != nullptr) DeleteObject(window.region);
  window.region = nullptr;
}

void SendDueShape(X11Connection& x, NativeWindow& window) {
  if (!window.bounding_due) return;
  window.bounding_due = false;
  SendRectangles(x, window, ShapeBounding);
}

int SetWindowRgn(HWND handle, HRGN region, BOOL redraw) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* x = X11IfOpen();
  if (window == nullptr || x == nullptr || !x->has_shape) return 0;
  if (region != nullptr && !IsRegion(region)) return 0;
  // A shown window is repainted whole instead of hearing, after the program
  // has gone to sleep, of each piece the new shape uncovers.
  const long events = ShownEvents(*window);
  if (window->mapped) XSelectInput(x->display, window->xid, events & ~ExposureMask);
  SendShape(*x, *window, region);
  if (window->mapped) XSelectInput(x->display, window->xid, events);
  if (window->region != region) ReleaseWindowRegion(*window);
  window->region = region;
  // A window with alpha keeps no colours outside its old shape: whatever
  // the new one takes in is painted anew.
  if (redraw || window->mapped || window->alpha) InvalidateWhole(*window);
  return 1;
}
