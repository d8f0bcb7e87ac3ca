// Regions as banded rectangle lists, the form region union keeps exact and
// XShape takes directly. A banded list is sorted by top, then left; the
// rectangles of one band share their top and bottom and neither overlap nor
// touch; two bands that touch vertically never hold the same spans (they
// would be one band).
#pragma once

#include <span>
#include <vector>

#include "platform/gdi/region_rectangles.h"

enum class BandOp { kUnion, kIntersection };

// `out` := a op b, banded. `out` may not be a or b. Reuses its storage.
void CombineBands(std::span<const RegionRect> a, std::span<const RegionRect> b, BandOp op,
                  std::vector<RegionRect>& out);
