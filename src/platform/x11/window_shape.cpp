// SetWindowRgn: the region becomes the window's shape, both what shows and
// what takes the pointer, so the desktop shows through and clicks fall
// through outside it. The window owns the region from then on.
#include "platform/x11/window_shape.h"

#include <X11/extensions/shape.h>

#include "platform/gdi/region_rectangles.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/x11_connection.h"

namespace {

// Only the bounding shape is sent: while a window's input shape is unset
// the server takes input within the bounding shape alone, so one request
// shapes both.
void SendShape(X11Connection& x, NativeWindow& window, HRGN region) {
  if (region == nullptr) {
    XShapeCombineMask(x.display, window.xid, ShapeBounding, 0, 0, None, ShapeSet);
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
  // Sorted by top then left and banded, as the region gives them.
  XShapeCombineRectangles(x.display, window.xid, ShapeBounding, 0, 0, shape.data(),
                          static_cast<int>(shape.size()), ShapeSet, YXBanded);
}

}  // namespace

void ReleaseWindowRegion(NativeWindow& window) {
  if (window.region != nullptr) DeleteObject(window.region);
  window.region = nullptr;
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
  if (redraw || window->mapped) InvalidateWhole(*window);
  return 1;
}
