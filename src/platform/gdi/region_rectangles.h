// A region's pixel set as rectangles, for the windowing half to give a window
// its shape (one native rectangle per entry).
#pragma once

#include <cstdint>
#include <span>

#include "platform/winapi.h"

// A region's rectangle in 16-bit coordinates, as the windowing half takes
// them: a cached window shape costs half the memory. Regions keep their
// coordinates within -32768..32767.
struct RegionRect {
  int16_t left, top, right, bottom;
};

// The rectangles of `region`, right and bottom exclusive, not overlapping,
// sorted by top then left; rectangles of equal rows are merged into bands.
// Empty for an empty or invalid region. The span stays valid until the
// region is changed or deleted.
std::span<const RegionRect> RegionRectangles(HRGN region);

// A hash of the rectangles, the same for the same rectangles in the same
// order: the windowing half finds a shape it keeps by it.
uint64_t ShapeKey(std::span<const RegionRect> rectangles);

// A region's rectangles, as RegionRectangles gives them, with their
// ShapeKey (worked out once while they stay as they are; a region made by
// ExtCreateRegion comes with it); nothing for anything but a region.
// Regions with the same nonzero `list` hold the same rectangles (made from
// one rectangle list, or copied from one region, unchanged since). A
// `copied` region was copied whole from another, which may be kept to be
// copied again (a cache of shapes): its number then comes again while that
// one lasts.
struct RegionShape {
  std::span<const RegionRect> rectangles;
  uint64_t key = 0;
  uint64_t list = 0;
  bool copied = false;
  bool is_region = false;
};
RegionShape ShapeOfRegion(HRGN region);

// 1 when `object` is a region record of ours, 0 otherwise.
int IsRegion(HGDIOBJ object);
