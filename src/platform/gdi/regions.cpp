// Regions: rectangles, their union, intersection and copy, and the banded
// rectangle list behind each for the windowing half.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region_bands.h"
#include "platform/gdi/region_lists.h"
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
  GdiRegion* region = NewRegion();
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < right && top < bottom) {
    region->rectangles.push_back({Short(left), Short(top), Short(right), Short(bottom)});
  }
  return region;
}

int CombineRgn(HRGN target, HRGN first, HRGN second, int mode) {
  GdiRegion* into = LiveRegion(target);
  const GdiRegion* a = LiveRegion(first);
  if (into == nullptr || a == nullptr) return ERROR;
  if (mode == RGN_COPY) {
    if (into != a) {
      into->rectangles = a->rectangles;
      into->known = a->known;
      into->known.copied = true;
    }
    return Complexity(*into);
  }
  const GdiRegion* b = LiveRegion(second);
  if (b == nullptr || (mode != RGN_OR && mode != RGN_AND)) return ERROR;
  // Built aside, since the target may be one of the operands.
  static std::vector<RegionRect> result;
  CombineBands(a->rectangles, b->rectangles,
               mode == RGN_OR ? BandOp::kUnion : BandOp::kIntersection, result);
  into->rectangles.assign(result.begin(), result.end());
  into->known = {};
  return Complexity(*into);
}

namespace {

RegionRect ShortRect(const RECT& r) {
  // Each within -32768..32767 when 32768 on raises none past 16 bits.
  const uint32_t raised =
      (static_cast<uint32_t>(r.left) + 32768u) | (static_cast<uint32_t>(r.top) + 32768u) |
      (static_cast<uint32_t>(r.right) + 32768u) | (static_cast<uint32_t>(r.bottom) + 32768u);
  if (raised >> 16 == 0) {
    return {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
            static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom)};
  }
  return {Short(r.left), Short(r.top), Short(r.right), Short(r.bottom)};
}

// Rectangles in any order: each united in turn.
void UniteEach(std::span<const RECT> rects, std::vector<RegionRect>& out) {
  static std::vector<RegionRect> piece, sum;
  out.clear();
  for (const RECT& r : rects) {
    const RegionRect rect{Short(r.left), Short(r.top), Short(r.right), Short(r.bottom)};
    if (rect.left >= rect.right || rect.top >= rect.bottom) continue;
    piece.assign(1, rect);
    CombineBands(out, piece, BandOp::kUnion, sum);
    out.swap(sum);
  }
}

// A banded list built from rectangles in y-x order (by band top to bottom,
// in a band left to right), the order a shape read row by row gives:
// touching or overlapping rectangles of one band are joined, and a band
// that continues the one above with the same spans lengthens it.
struct BandBuilder {
  RegionRect* out;  // room for every rectangle given
  size_t count = 0;
  size_t band = 0;        // first rectangle of the band being filled
  size_t band_above = 0;  // first rectangle of the band before it
};

// Drops the band being filled into the one above when it continues it.
// Done at every band of every shape, so kept inline even where the build
// is for size.
[[gnu::always_inline]] inline void JoinLastBand(BandBuilder& builder) {
  const size_t upper = builder.band_above, lower = builder.band;
  RegionRect* out = builder.out;
  if (upper == lower) return;
  // Most bands differ from the one above in their first span: asked first.
  if (out[upper].left != out[lower].left || out[upper].right != out[lower].right) return;
  if (lower - upper != builder.count - lower || out[upper].bottom != out[lower].top) return;
  for (size_t i = 1; i < lower - upper; ++i) {
    if (out[upper + i].left != out[lower + i].left ||
        out[upper + i].right != out[lower + i].right) {
      return;
    }
  }
  for (size_t i = upper; i < lower; ++i) out[i].bottom = out[lower].bottom;
  builder.count = lower;
  builder.band = upper;
}

// 0 when `rect` breaks the order (then nothing is added); an empty one is
// skipped.
bool AddInOrder(BandBuilder& builder, const RegionRect& rect) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return true;
  if (builder.band < builder.count) {
    RegionRect& last = builder.out[builder.count - 1];
    if (rect.top == last.top && rect.bottom == last.bottom) {
      if (rect.left < last.left) return false;
      if (rect.left <= last.right) {
        last.right = std::max(last.right, rect.right);
        return true;
      }
      builder.out[builder.count++] = rect;
      return true;
    }
    if (rect.top < last.bottom) return false;
    JoinLastBand(builder);
    builder.band_above = builder.band;
    builder.band = builder.count;
  }
  builder.out[builder.count++] = rect;
  return true;
}

// Two edges raised by 32768 and merged: edges are within -32768..32767 when
// none of them reaches past 16 bits.
uint32_t Raised(LONG a, LONG b) {
  return (static_cast<uint32_t>(a) + 32768u) | (static_cast<uint32_t>(b) + 32768u);
}

// The list as it comes when it is banded already (each band's rectangles
// apart, left to right; the bands top to bottom, apart or touching), as a
// shape read row by row gives it: only a band that continues the one above
// with the same spans is joined. The rectangles are compared as given: a
// band's top and bottom when it starts, and whether every edge fits in 16
// bits once at the end. False for anything else, which BandsOf takes.
bool TakeBanded(std::span<const RECT> rects, RegionRect* room, size_t& count) {
  if (rects.empty()) return false;
  BandBuilder builder{room};
  LONG band_top = ~rects[0].top;  // not the first top: the first rectangle starts a band
  LONG band_bottom = std::numeric_limits<LONG>::min(), last_right = 0;
  uint32_t raised = 0;
  for (const RECT& r : rects) {
    if (r.top != band_top) {
      if (r.top < band_bottom || r.top >= r.bottom) return false;
      JoinLastBand(builder);
      builder.band_above = builder.band;
      builder.band = builder.count;
      band_top = r.top;
      band_bottom = r.bottom;
      last_right = std::numeric_limits<LONG>::min();
      raised |= Raised(r.top, r.bottom);
    } else if (r.bottom != band_bottom) {
      return false;
    }
    if (r.left <= last_right || r.left >= r.right) return false;
    last_right = r.right;
    raised |= Raised(r.left, r.right);
    builder.out[builder.count++] = {static_cast<int16_t>(r.left), static_cast<int16_t>(band_top),
                                    static_cast<int16_t>(r.right),
                                    static_cast<int16_t>(band_bottom)};
  }
  if (raised >> 16 != 0) return false;
  JoinLastBand(builder);
  count = builder.count;
  return true;
}

// The lists ExtCreateRegion was given lately.
KeptLists kept_lists;

// Rectangles in y-x order are taken in one pass; any other order falls back
// to uniting them one by one.
void BandsOf(std::span<const RECT> rects, std::vector<RegionRect>& out) {
  // Room for every rectangle given, only while they are banded: on the
  // stack for a window's shape (a cat's has at most 126), else taken for
  // the while.
  constexpr size_t kStackRoom = 128;
  RegionRect stack_room[kStackRoom];
  std::unique_ptr<RegionRect[]> taken;
  if (rects.size() > kStackRoom) taken = std::make_unique_for_overwrite<RegionRect[]>(rects.size());
  RegionRect* room = taken != nullptr ? taken.get() : stack_room;
  size_t count = 0;
  if (!TakeBanded(rects, room, count)) {
    BandBuilder builder{room};
    for (const RECT& r : rects) {
      if (!AddInOrder(builder, ShortRect(r))) return UniteEach(rects, out);
    }
    JoinLastBand(builder);
    count = builder.count;
  }
  out.assign(room, room + count);
}

// Whether a region made lately from a list not found kept was let go
// since, as a window shaped on demand lets each shape go at the next
// change (a cache of shapes keeps every one).
// The oldest is asked first: a window holds the newest at most.
bool RegionsLetGo() {
  for (size_t i = 0; i < kWatchedRegions; ++i) {
    const MadeRegion& made = kept_lists.made_lately[(kept_lists.next_made + i) % kWatchedRegions];
    if (made.region == nullptr) continue;
    const GdiRegion* record = LiveRegion(made.region);
    if (record == nullptr || record->known.list != made.number) return true;
  }
  return false;
}

// The region's rectangles made from `given`, which was not found kept:
// the list kept when its maker lets regions go, else numbered on its own.
const KeptList* BandAndMaybeKeep(std::span<const RECT> given, GdiRegion& region) {
  BandsOf(given, region.rectangles);
  if (given.empty()) return nullptr;
  const KeptList* list = RegionsLetGo() ? KeepList(kept_lists, given, region.rectangles) : nullptr;
  const uint64_t number = list != nullptr ? list->number : NumberList(kept_lists);
  WatchMadeRegion(kept_lists, &region, number);
  if (list == nullptr) region.known = {ShapeKey(region.rectangles), true, false, number};
  return list;
}

}  // namespace

HRGN ExtCreateRegion(const XFORM* transform, DWORD bytes, const RGNDATA* data) {
  if (FaultShouldFail("ExtCreateRegion")) return nullptr;
  if (transform != nullptr || data == nullptr || bytes < sizeof(RGNDATAHEADER)) return nullptr;
  const RGNDATAHEADER& header = data->rdh;
  if (header.dwSize < sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES) return nullptr;
  if (header.dwSize > bytes || (bytes - header.dwSize) / sizeof(RECT) < header.nCount) {
    return nullptr;
  }
  // RGNDATA's rectangles follow the header where its size says.
  const auto* first =
      reinterpret_cast<const RECT*>(reinterpret_cast<const char*>(data) + header.dwSize);
  const std::span<const RECT> given{first, header.nCount};
  GdiRegion* region = NewRegion();
  const KeptList* list = FindKeptList(kept_lists, given);
  if (list != nullptr) {
    region->rectangles.assign(list->made.begin(), list->made.end());
  } else {
    list = BandAndMaybeKeep(given, *region);
  }
  if (list != nullptr) region->known = {list->key, true, false, list->number};
  return region;
}

uint64_t ShapeKey(std::span<const RegionRect> rectangles) {
  // A rectangle is one 64-bit word: one multiply for each, two chains.
  static_assert(sizeof(RegionRect) == sizeof(uint64_t));
  constexpr uint64_t kPrime = 0x100000001b3u;
  uint64_t even = 0xcbf29ce484222325u ^ rectangles.size(), odd = 0x84222325cbf29ce4u;
  size_t i = 0;
  for (; i + 1 < rectangles.size(); i += 2) {
    uint64_t words[2];
    std::memcpy(words, &rectangles[i], sizeof words);
    even = (even ^ words[0]) * kPrime;
    odd = (odd ^ words[1]) * kPrime;
  }
  if (i < rectangles.size()) {
    uint64_t word;
    std::memcpy(&word, &rectangles[i], sizeof word);
    even = (even ^ word) * kPrime;
  }
  return even ^ (odd >> 1 | odd << 63);
}

RegionShape ShapeOfRegion(HRGN handle) {
  GdiRegion* region = LiveRegion(handle);
  if (region == nullptr) return {};
  GdiRegion::Known& known = region->known;
  if (!known.keyed) {
    known.key = ShapeKey(region->rectangles);
    known.keyed = true;
  }
  return {region->rectangles, known.key, known.list, known.copied, true};
}

std::span<const RegionRect> RegionRectangles(HRGN region) {
  const GdiRegion* record = LiveRegion(region);
  if (record == nullptr) return {};
  return record->rectangles;
}

int IsRegion(HGDIOBJ object) { return LiveRegion(object) != nullptr ? 1 : 0; }
