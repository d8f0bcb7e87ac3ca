// A region's pixel set as rectangles, for the windowing half to give a window
// its shape (one native rectangle per entry).
#pragma once

#include <span>

#include "platform/winapi.h"

// The rectangles of `region`, right and bottom exclusive, not overlapping,
// sorted by top then left; rectangles of equal rows are merged into bands.
// Empty for an empty or invalid region. The span stays valid until the
// region is changed or deleted.
std::span<const RECT> RegionRectangles(HRGN region);

// 1 when `object` is a region record of ours, 0 otherwise.
int IsRegion(HGDIOBJ object);
