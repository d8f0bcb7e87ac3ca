#include "platform/x11/window_shape.h"

#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/region_rectangles.h"
#include "platform/x11/extension_requests.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

// A shape is sent once as an XFixes region and taken again by naming it
// (20 bytes). A 1-bit mask pixmap would take one request too, but the
// server turns a mask into rectangles on every use (on Xvfb 25 µs at scale
// 1 and 63 at scale 4, a region 22 and 27) and keeps a bitmap that grows
// with the scale (530 bytes at scale 1, 5.7 KB at scale 4; a region 460 at
// any scale).

namespace {

void WriteXRectangles(std::span<const RegionRect> rectangles, XRectangle* out) {
  for (const RegionRect& r : rectangles) {
    *out++ = {r.left, r.top, static_cast<unsigned short>(r.right - r.left),
              static_cast<unsigned short>(r.bottom - r.top)};
  }
}

// Asked with the first shape, which comes before the cat window is shown:
// the question's round trip is part of the start-up rather than of a tick,
// whose one write and reads it would break.
bool ServerKeepsRegions(X11Connection& x) {
  ShapeRegionSupport& support = Layer().shape_regions;
  if (support.asked) return support.regions;
  support.asked = true;
  if (FaultShouldFail("XFixesQueryVersion") || !ServerHas(x, kXFixesExtension)) return false;
  // The server takes XFixes requests of the version the client asked for.
  xcb_xfixes_query_version_request_t ask{};
  ask.client_major_version = XCB_XFIXES_MAJOR_VERSION;
  ask.client_minor_version = XCB_XFIXES_MINOR_VERSION;
  const WireReply reply = WaitForReply(
      x, AskExtension(x, kXFixesExtension, XCB_XFIXES_QUERY_VERSION, RequestHead(ask)));
  ExtensionVersion version;
  support.regions = ReadVersionReply(reply.bytes, version) && version.major >= 2;
  return support.regions;
}

// The server's region of these rectangles: the cached one (`found`), or
// one made now in place of the least recently used.
unsigned long KeptRegion(X11Connection& x, NativeWindow& window, const RegionShape& region,
                         bool& found) {
  std::span<const RegionRect> rectangles = region.rectangles;
  const uint64_t key = region.key;
  const CachedShape* shape = FindShape(window.shapes, rectangles, key, region.list);
  found = shape != nullptr;
  if (found) return shape->server;
  while (const CachedShape* old = ShapeToEvict(window.shapes, rectangles.size())) {
    DestroyRegion(x, static_cast<uint32_t>(RemoveShape(window.shapes, *old)));
  }
  // Staged only for the request: the server keeps the shape from here on.
  const auto staged = std::make_unique_for_overwrite<XRectangle[]>(rectangles.size());
  WriteXRectangles(rectangles, staged.get());
  const xcb_xfixes_region_t copy = xcb_generate_id(x.xcb);
  CreateRegion(x, copy, {staged.get(), rectangles.size()});
  AddShape(window.shapes, rectangles, key, copy, region.list, !region.copied);
  return copy;
}

void SendRectangles(X11Connection& x, const NativeWindow& window, int kind) {
  // Sorted by top then left and banded, as the region gives them.
  ShapeRectangles(x, window.xid, static_cast<uint8_t>(kind), window.shape_rectangles);
}

// The window's shape of `kind` becomes its region: the server's copy, or
// the rectangles when there is none.
void SendShapeOf(X11Connection& x, const NativeWindow& window, int kind) {
  if (window.shape_copy != 0) {
    SetWindowShapeRegion(x, window.xid, static_cast<uint8_t>(kind),
                         static_cast<uint32_t>(window.shape_copy));
  } else {
    SendRectangles(x, window, kind);
  }
}

void Unshape(X11Connection& x, NativeWindow& window, int kind) {
  ShapeMask(x, window.xid, static_cast<uint8_t>(kind), XCB_NONE);
  if (kind == XCB_SHAPE_SK_BOUNDING) window.bounding_whole = true;
}

// A shown window is repainted whole instead of hearing, after the program
// has gone to sleep, of each piece a bounding shape uncovers: its exposures
// are not selected while the shape changes. (These two requests are 32 of
// a change's 52 bytes; an input shape alone, which exposes nothing, goes
// without them.)
template <typename Change>
void WithoutExposures(X11Connection& x, const NativeWindow& window, Change change) {
  const long events = ShownEvents(window);
  if (window.mapped) SelectEvents(x, window.xid, events & ~ExposureMask);
  change();
  if (window.mapped) SelectEvents(x, window.xid, events);
}

// The region's rectangles are kept on the server once; where the server
// keeps no regions they are sent each time. Answers whether the server
// shows the region already: the same shape again (an image whose mask is
// the last one's).
bool TakeRegion(X11Connection& x, NativeWindow& window, const RegionShape& shape) {
  if (!ServerKeepsRegions(x)) {
    window.shape_copy = 0;
    ToXRectangles(shape.rectangles, window.shape_rectangles);
    return false;
  }
  const unsigned long before = window.shape_copy;
  bool found = false;
  window.shape_copy = KeptRegion(x, window, shape, found);
  return found && window.shape_copy == before;
}

// One request shapes a window without alpha: while its input shape is
// unset the server takes input within the bounding shape alone.
// Nothing can be drawn outside a window's shape, and some compositing
// managers draw a window with alpha whole, shape or not, others by its
// shape and without its alpha. So such a window is unshaped first (its
// input shape set, so that clicks still fall through outside the cat),
// painted whole with its new alpha (clear outside the new shape), and only
// then given its new shape (SendDueShape): what shows is right either way.
void SendShape(X11Connection& x, NativeWindow& window) {
  if (window.alpha) {
    if (!window.bounding_whole) {
      WithoutExposures(x, window, [&] { Unshape(x, window, XCB_SHAPE_SK_BOUNDING); });
    }
    SendShapeOf(x, window, XCB_SHAPE_SK_INPUT);  // no exposures: nothing shows of it
    window.bounding_due = true;
    return;
  }
  WithoutExposures(x, window, [&] { SendShapeOf(x, window, XCB_SHAPE_SK_BOUNDING); });
  window.bounding_whole = false;
}

void SendNoShape(X11Connection& x, NativeWindow& window) {
  window.shape_copy = 0;
  window.bounding_due = false;
  WithoutExposures(x, window, [&] { Unshape(x, window, XCB_SHAPE_SK_BOUNDING); });
  Unshape(x, window, XCB_SHAPE_SK_INPUT);
}

}  // namespace

void ToXRectangles(std::span<const RegionRect> rectangles, std::vector<XRectangle>& shape) {
  shape.resize(rectangles.size());  // reused: grows once
  WriteXRectangles(rectangles, shape.data());
}

void ReleaseWindowRegion(NativeWindow& window) {
  if (window.region != nullptr) DeleteObject(window.region);
  window.region = nullptr;
  // A closed connection took the server's copies with it.
  if (X11Connection* x = X11IfOpen()) {
    for (const CachedShape& shape : window.shapes.shapes) {
      DestroyRegion(*x, static_cast<uint32_t>(shape.server));
    }
  }
  window.shapes = {};
  window.shape_copy = 0;
  window.bounding_due = false;
}

void SendDueShape(X11Connection& x, NativeWindow& window) {
  if (!window.bounding_due) return;
  window.bounding_due = false;
  window.bounding_whole = false;
  SendShapeOf(x, window, XCB_SHAPE_SK_BOUNDING);
}

int SetWindowRgn(HWND handle, HRGN region, BOOL redraw) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* x = X11IfOpen();
  if (window == nullptr || x == nullptr || !x->has_shape) return 0;
  if (region == nullptr) {
    SendNoShape(*x, *window);
  } else {
    const RegionShape shape = ShapeOfRegion(region);
    if (!shape.is_region) return 0;
    if (!TakeRegion(*x, *window, shape)) SendShape(*x, *window);
  }
  if (window->region != nullptr && window->region != region) DeleteObject(window->region);
  window->region = region;
  // A window with alpha keeps no colours outside its old shape: whatever
  // the new one takes in is painted anew.
  if (redraw || window->mapped || window->alpha) InvalidateWhole(*window);
  return 1;
}
