// The shapes a window has taken lately, each kept on the server once sent,
// so that taking one again is a single small request. Found by the number
// of the rectangle list its region came from (region_rectangles.h) and by
// content: a region built anew for an image the window has shown before
// finds that image's shape. Bounded; the least recently used shape goes
// first.
// Content is kept only where it can be asked for: a region copied from a
// region its program keeps (a cache of shapes) comes again as a copy with
// the same number, never built anew, so its shape is found by the number
// alone; two cached regions alike (an image and its mirror, when the
// image is symmetric) then take a server copy each. Regions built for each
// use (shapes on demand: a list not kept, or kept anew, comes under a new
// number) and regions of no list (made by CreateRectRgn or combined) are
// found by their rectangles.
// Nothing here speaks to the server: the caller makes and frees the
// server's copies (`server`) and says which of them a shape has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/region_rectangles.h"

// A walking cat shows 12 shapes, a long run about 200 to 280 of its 340
// (half of them in its first 2,000 ticks). A shape is 20 to 67 rectangles,
// 44 on average, whatever the scale; each costs 8 bytes here and as much on
// the server. So the bound holds what a run shows most, in about 60 KB on
// either side.
inline constexpr size_t kMostCachedShapes = 128;
inline constexpr size_t kMostCachedRectangles = kMostCachedShapes * 64;

struct CachedShape {
  uint64_t key = 0;       // ShapeKey of the rectangles
  uint64_t last_use = 0;  // the cache's use count when last found or added
  // The rectangle list (RegionShape's `list`) a region was last found to
  // hold these rectangles from: a region of that list needs no compare.
  uint64_t list = 0;
  uint32_t server = 0;  // an X id
  uint32_t count = 0;   // rectangles, on the server and in `rectangles`
  // A copy of them when the shape is found by content; null otherwise.
  std::unique_ptr<RegionRect[]> rectangles;
};

struct ShapeCache {
  std::vector<CachedShape> shapes;
  std::vector<uint16_t> index;  // the shapes by key (shape_cache.cpp), made with the first
  uint64_t uses = 0;
  size_t rectangles = 0;  // of all shapes together
};

// The shape with these rectangles, counted as used now; nullptr when the
// cache has none. `key` is their ShapeKey, `list` the kept list they are
// a copy of (0: none).
CachedShape* FindShape(ShapeCache& cache, std::span<const RegionRect> rectangles, uint64_t key,
                       uint64_t list = 0);

// The least recently used shape, which must go before a shape of `count`
// rectangles can be added within the bounds; nullptr when there is room (or
// nothing left to take out).
const CachedShape* ShapeToEvict(const ShapeCache& cache, size_t count);

// Adds the shape as used now, found by the list `list` (0: none) and, when
// `by_content` (or with no list), by its rectangles, which are then copied.
// The caller has made room (ShapeToEvict), so that there are never more
// than kMostCachedShapes.
CachedShape& AddShape(ShapeCache& cache, std::span<const RegionRect> rectangles, uint64_t key,
                      unsigned long server, uint64_t list = 0, bool by_content = true);

// Takes `shape` out of the cache and answers its server copy, for the
// caller to free. A pointer into the cache lasts until the next AddShape
// or RemoveShape.
unsigned long RemoveShape(ShapeCache& cache, const CachedShape& shape);
