// Regions: rectangles, their union, intersection and copy, and the banded
// rectangle list behind each for the windowing half.
#include <algorithm>
#include <utility>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region_bands.h"
#include "platform/gdi/region_rectangles.h"

namespace {

int16_t Short(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

int Complexity(const GdiRegion& region) {
  if (region.rectangles.empty()) return NULLREGION;
  return region.rectangles.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (FaultShouldFail("CreateRectRgn")) return nullptr;
  GdiRegion* region = new GdiRegion;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < right && top < bottom) {
    region->rectangles.push_back({Short(left), Short(top), Short(right), Short(bottom)});
  }
  RegisterGdiObject(region);
  return region;
}

int CombineRgn(HRGN target, HRGN first, HRGN second, int mode) {
  GdiRegion* into = LiveRegion(target);
  const GdiRegion* a = LiveRegion(first);
  if (into == nullptr || a == nullptr) return ERROR;
  if (mode == RGN_COPY) {
    if (into != a) into->rectangles = a->rectangles;
    return Complexity(*into);
  }
  const GdiRegion* b = LiveRegion(second);
  if (b == nullptr || (mode != RGN_OR && mode != RGN_AND)) return ERROR;
  // Built aside, since the target may be one of the operands.
  static std::vector<RegionRect> result;
  CombineBands(a->rectangles, b->rectangles,
               mode == RGN_OR ? BandOp::kUnion : BandOp::kIntersection, result);
  into->rectangles.assign(result.begin(), result.end());
  return Complexity(*into);
}

std::span<const RegionRect> RegionRectangles(HRGN region) {
  const GdiRegion* record = LiveRegion(region);
  if (record == nullptr) return {};
  return record->rectangles;
}

int IsRegion(HGDIOBJ object) { return LiveRegion(object) != nullptr ? 1 : 0; }
