// The region a window owns as its shape.
#pragma once

#include <X11/Xlib.h>

#include <span>
#include <vector>

#include "platform/gdi/region_rectangles.h"

struct NativeWindow;
struct X11Connection;

// Whether the server keeps regions for us (XFixes 2 or later): then each
// shape is sent once and taken again by naming it. Asked on the first shape.
struct ShapeRegionSupport {
  bool asked = false;
  bool regions = false;
};

// Deletes the window's region, when it has one, and the shapes kept for it
// on the server (the window is going away).
void ReleaseWindowRegion(NativeWindow& window);

// A window with alpha takes the shape a SetWindowRgn gave it once it has
// been painted whole: called after each whole paint.
void SendDueShape(X11Connection& x, NativeWindow& window);

// A region's rectangles as X takes them, into `shape` (reused, so that it
// grows once).
void ToXRectangles(std::span<const RegionRect> rectangles, std::vector<XRectangle>& shape);
// SetWindowRgn: the region becomes the window's shape, both what shows and
// what takes the pointer, so the desktop shows through and clicks fall
// through outside it (a window with alpha shows it by its alpha instead).
// The window owns the region from then on.
