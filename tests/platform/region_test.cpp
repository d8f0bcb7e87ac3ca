// Regions: rectangles, unions of one-pixel-wide runs (checked pixel by pixel
// against the runs), regions from rectangle lists as the window shapes are
// built, copies, intersections, the banded rectangle list the windowing
// half reads with its key, and the lists regions were lately made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gdi/region_lists.h"
#include "platform/gdi/region_rectangles.h"
#include "platform/winapi.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(HRGN region) {
  PixelSet pixels;
  for (const RegionRect& rect : RegionRectangles(region)) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        EXPECT_TRUE(pixels.insert({x, y}).second) << "rectangles overlap at " << x << "," << y;
      }
    }
  }
  return pixels;
}

// A band's spans, for comparing two bands.
std::vector<std::pair<int, int>> SpansOfBandAt(std::span<const RegionRect> rects, size_t first) {
  std::vector<std::pair<int, int>> spans;
  for (size_t i = first; i < rects.size() && rects[i].top == rects[first].top; ++i) {
    spans.push_back({rects[i].left, rects[i].right});
  }
  return spans;
}

// Sorted by top then left; one band's rectangles share top and bottom and
// don't touch; touching bands differ.
void ExpectBanded(HRGN region) {
  const std::span<const RegionRect> rects = RegionRectangles(region);
  for (size_t band = 0, next = 0; band < rects.size(); band = next) {
    next = band + SpansOfBandAt(rects, band).size();
    if (next < rects.size() && rects[band].bottom == rects[next].top) {
      EXPECT_NE(SpansOfBandAt(rects, band), SpansOfBandAt(rects, next))
          << "touching bands with the same spans at row " << rects[next].top;
    }
  }
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_LT(rects[i].left, rects[i].right);
    EXPECT_LT(rects[i].top, rects[i].bottom);
    if (i == 0) continue;
    const RegionRect& before = rects[i - 1];
    if (before.top == rects[i].top) {
      EXPECT_EQ(before.bottom, rects[i].bottom);
      EXPECT_LT(before.right, rects[i].left);
    } else {
      EXPECT_LE(before.bottom, rects[i].top);
    }
  }
}

TEST(Regions, RectangleRegions) {
  struct Case {
    const char* what;
    int left, top, right, bottom;
    std::vector<RECT> expected;
  };
  const Case cases[] = {
      {"plain", 1, 2, 4, 3, {{1, 2, 4, 3}}},
      {"corners given the other way round", 4, 3, 1, 2, {{1, 2, 4, 3}}},
      {"empty", 0, 0, 0, 0, {}},
      {"no height", 1, 5, 9, 5, {}},
      {"kept within 16 bits", -40000, 0, 40000, 1, {{-32768, 0, 32767, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRGN region = CreateRectRgn(c.left, c.top, c.right, c.bottom);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(IsRegion(region), 1);
    const std::span<const RegionRect> rects = RegionRectangles(region);
    ASSERT_EQ(rects.size(), c.expected.size());
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].left, c.expected[i].left);
      EXPECT_EQ(rects[i].top, c.expected[i].top);
      EXPECT_EQ(rects[i].right, c.expected[i].right);
      EXPECT_EQ(rects[i].bottom, c.expected[i].bottom);
    }
    EXPECT_EQ(DeleteObject(region), TRUE);
    EXPECT_EQ(IsRegion(region), 0);
  }
}

// A cell's shape as BuildImageRegion makes it: runs of opaque pixels, each
// column's runs one rectangle each, united one by one into a region that
// started empty, columns left to right, or right to left for a mirrored one.
// Scattered runs, and a blob whose edges wander slowly, as a cat's do.
TEST(Regions, UnionOfVerticalRunsIsExactlyTheirPixels) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const bool blob = round % 4 >= 2;
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    PixelSet expected;
    int result = NULLREGION;
    int blob_top = 20, blob_bottom = 30;
    for (int n = 0; n < 50; ++n) {
      const int x = round % 2 == 0 ? n : 49 - n;
      blob_top = std::clamp(blob_top + static_cast<int>(random() % 3) - 1, 0, 24);
      blob_bottom = std::clamp(blob_bottom + static_cast<int>(random() % 3) - 1, 26, 50);
      int y = blob ? blob_top : static_cast<int>(random() % 50);
      while (y < 50) {
        const int end = blob ? blob_bottom : y + 1 + static_cast<int>(random() % 20);
        const int bottom = end < 50 ? end : 50;
        HRGN run = CreateRectRgn(x, y, x + 1, bottom);
        result = CombineRgn(shape, shape, run, RGN_OR);
        DeleteObject(run);
        for (int row = y; row < bottom; ++row) expected.insert({x, row});
        y = blob ? 50 : bottom + 1 + static_cast<int>(random() % 15);
      }
    }
    EXPECT_EQ(PixelsOf(shape), expected);
    ExpectBanded(shape);
    EXPECT_EQ(result, RegionRectangles(shape).size() > 1 ? COMPLEXREGION : SIMPLEREGION);
    DeleteObject(shape);
  }
}

TEST(Regions, TouchingPiecesMergeIntoBands) {
  struct Case {
    const char* what;
    RECT a, b;
    int result;
    size_t rectangles;
  };
  const Case cases[] = {
      {"side by side", {0, 0, 2, 3}, {2, 0, 5, 3}, SIMPLEREGION, 1},
      {"one above the other", {1, 0, 4, 2}, {1, 2, 4, 5}, SIMPLEREGION, 1},
      {"one inside the other", {0, 0, 9, 9}, {2, 2, 3, 3}, SIMPLEREGION, 1},
      {"apart in one band", {0, 0, 1, 2}, {3, 0, 4, 2}, COMPLEXREGION, 2},
      {"crossing", {0, 1, 3, 2}, {1, 0, 2, 3}, COMPLEXREGION, 3},
      {"with an empty one", {0, 0, 2, 2}, {5, 5, 5, 5}, SIMPLEREGION, 1},
      {"both empty", {0, 0, 0, 0}, {3, 3, 3, 3}, NULLREGION, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRGN a = CreateRectRgn(c.a.left, c.a.top, c.a.right, c.a.bottom);
    HRGN b = CreateRectRgn(c.b.left, c.b.top, c.b.right, c.b.bottom);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), c.result);
    EXPECT_EQ(RegionRectangles(both).size(), c.rectangles);
    PixelSet expected = PixelsOf(a);
    expected.merge(PixelsOf(b));
    EXPECT_EQ(PixelsOf(both), expected);
    ExpectBanded(both);
    for (HRGN region : {a, b, both}) DeleteObject(region);
  }
}

TEST(Regions, CopyAndIntersection) {
  HRGN shape = CreateRectRgn(0, 0, 2, 2);
  HRGN other = CreateRectRgn(3, 0, 4, 4);
  ASSERT_EQ(CombineRgn(shape, shape, other, RGN_OR), COMPLEXREGION);
  HRGN copy = CreateRectRgn(7, 7, 8, 8);
  EXPECT_EQ(CombineRgn(copy, shape, nullptr, RGN_COPY), COMPLEXREGION);
  EXPECT_EQ(PixelsOf(copy), PixelsOf(shape));
  // The copy is the copy's own: changing the original leaves it.
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(shape, empty, nullptr, RGN_COPY), NULLREGION);
  EXPECT_TRUE(RegionRectangles(shape).empty());
  EXPECT_EQ(PixelsOf(copy).size(), 8u);
  HRGN window = CreateRectRgn(1, 1, 4, 3);
  EXPECT_EQ(CombineRgn(shape, copy, window, RGN_AND), COMPLEXREGION);
  EXPECT_EQ(PixelsOf(shape), (PixelSet{{1, 1}, {3, 1}, {3, 2}}));
  ExpectBanded(shape);
  for (HRGN region : {shape, other, copy, empty, window}) DeleteObject(region);
}

TEST(Regions, ErrorsLeaveTheTargetAlone) {
  HRGN target = CreateRectRgn(0, 0, 1, 1);
  HRGN other = CreateRectRgn(1, 0, 2, 1);
  HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  EXPECT_EQ(CombineRgn(target, other, nullptr, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(target, nullptr, other, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(nullptr, target, other, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(target, reinterpret_cast<HRGN>(bitmap), other, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(target, target, other, 3 /* RGN_XOR */), ERROR);
  EXPECT_EQ(PixelsOf(target), (PixelSet{{0, 0}}));
  EXPECT_TRUE(RegionRectangles(reinterpret_cast<HRGN>(bitmap)).empty());
  EXPECT_EQ(IsRegion(bitmap), 0);
  for (HGDIOBJ object :
       {static_cast<HGDIOBJ>(target), static_cast<HGDIOBJ>(other), static_cast<HGDIOBJ>(bitmap)}) {
    DeleteObject(object);
  }
}

// RGNDATA holding `rects` after its header, and its size in bytes.
struct RegionData {
  std::vector<DWORD> words;  // DWORDs keep the header and rectangles aligned
  DWORD bytes;
  const RGNDATA* data() const { return reinterpret_cast<const RGNDATA*>(words.data()); }
};

RegionData MakeRegionData(const std::vector<RECT>& rects) {
  RegionData made;
  made.bytes = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  made.words.resize(made.bytes / sizeof(DWORD));
  RGNDATAHEADER header{sizeof(RGNDATAHEADER),
                       RDH_RECTANGLES,
                       static_cast<DWORD>(rects.size()),
                       static_cast<DWORD>(rects.size() * sizeof(RECT)),
                       {0, 0, 0, 0}};
  std::memcpy(made.words.data(), &header, sizeof header);
  if (!rects.empty()) {
    std::memcpy(made.words.data() + sizeof header / sizeof(DWORD), rects.data(),
                rects.size() * sizeof(RECT));
  }
  return made;
}

PixelSet PixelsOfRects(const std::vector<RECT>& rects) {
  PixelSet pixels;
  for (const RECT& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) pixels.insert({x, y});
    }
  }
  return pixels;
}

TEST(Regions, RegionFromRectangleData) {
  struct Case {
    const char* what;
    std::vector<RECT> rects;
    size_t rectangles;
  };
  const Case cases[] = {
      {"bands in y-x order", {{0, 0, 2, 3}, {4, 0, 6, 3}, {1, 3, 5, 4}}, 3},
      {"touching in one band", {{0, 0, 2, 1}, {2, 0, 5, 1}}, 1},
      {"overlapping in one band", {{0, 0, 3, 1}, {1, 0, 5, 1}}, 1},
      {"rows with the same spans", {{0, 0, 2, 1}, {4, 0, 5, 1}, {0, 1, 2, 2}, {4, 1, 5, 2}}, 2},
      {"a band apart from the last", {{0, 0, 2, 1}, {0, 2, 2, 3}}, 2},
      {"the same first span, one more below", {{0, 0, 2, 1}, {0, 1, 2, 2}, {4, 1, 5, 2}}, 3},
      {"the same first span, one fewer below", {{0, 0, 2, 1}, {4, 0, 5, 1}, {0, 1, 2, 2}}, 3},
      {"out of order", {{3, 3, 4, 4}, {0, 0, 2, 2}}, 2},
      {"left to right broken", {{3, 0, 4, 1}, {0, 0, 2, 1}}, 2},
      {"overlapping bands", {{0, 0, 4, 4}, {2, 2, 6, 6}}, 3},
      {"one top, two bottoms", {{0, 0, 2, 3}, {4, 0, 6, 2}}, 3},
      {"empty ones skipped", {{5, 5, 5, 9}, {0, 0, 1, 1}, {2, 2, 1, 1}}, 1},
      {"none", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RegionData data = MakeRegionData(c.rects);
    HRGN region = ExtCreateRegion(nullptr, data.bytes, data.data());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(RegionRectangles(region).size(), c.rectangles);
    EXPECT_EQ(PixelsOf(region), PixelsOfRects(c.rects));
    ExpectBanded(region);
    DeleteObject(region);
  }
}

// Runs of random rows in y-x order, as a shape read row by row gives them,
// and the same rectangles shuffled: one region either way.
TEST(Regions, RegionFromRowRunsInAnyOrderIsTheirUnion) {
  std::mt19937 random(77);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<RECT> rects;
    for (int y = 0; y < 40; ++y) {
      const int rows = random() % 4 == 0 ? 1 + static_cast<int>(random() % 5) : 1;
      for (int x = static_cast<int>(random() % 6); x < 60;
           x += 2 + static_cast<int>(random() % 9)) {
        const int right = std::min(60, x + 1 + static_cast<int>(random() % 7));
        rects.push_back({x, y, right, y + rows});
        x = right;
      }
      y += rows - 1;
    }
    if (round % 2 == 1) std::shuffle(rects.begin(), rects.end(), random);
    const RegionData data = MakeRegionData(rects);
    HRGN region = ExtCreateRegion(nullptr, data.bytes, data.data());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(PixelsOf(region), PixelsOfRects(rects));
    ExpectBanded(region);
    DeleteObject(region);
  }
}

// Rectangles in a form that compares and prints.
using Edges = std::vector<std::tuple<int, int, int, int>>;

Edges EdgesOf(std::span<const RegionRect> rects) {
  Edges edges;
  for (const RegionRect& r : rects) edges.emplace_back(r.left, r.top, r.right, r.bottom);
  return edges;
}

Edges RectanglesOf(HRGN region) { return EdgesOf(RegionRectangles(region)); }

// A list of `rows` one-pixel rows, each of two runs, told apart by `tag`
// (the first run's right edge), as a shape read row by row gives it.
std::vector<RECT> RowRuns(int tag, int rows = 6) {
  std::vector<RECT> rects;
  for (int y = 0; y < rows; ++y) {
    rects.push_back({0, y, tag, y + 1});
    rects.push_back({tag + 2 + y % 2, y, tag + 9, y + 1});
  }
  return rects;
}

// The region made of `given`, as ExtCreateRegion makes it.
std::vector<RegionRect> Made(const std::vector<RECT>& given) {
  const RegionData data = MakeRegionData(given);
  HRGN region = ExtCreateRegion(nullptr, data.bytes, data.data());
  const std::span<const RegionRect> rects = RegionRectangles(region);
  std::vector<RegionRect> made(rects.begin(), rects.end());
  DeleteObject(region);
  return made;
}

TEST(KeptRegionLists, AListIsFoundOnlyByItsExactRectangles) {
  KeptLists kept;
  const std::vector<RECT> list = RowRuns(3);
  const std::vector<RegionRect> made = Made(list);
  ASSERT_NE(KeepList(kept, list, made), nullptr);
  const KeptList* found = FindKeptList(kept, list);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(EdgesOf(found->made), EdgesOf(made));
  EXPECT_EQ(found->key, ShapeKey(made));
  struct Case {
    const char* what;
    size_t at;  // the rectangle changed
  };
  const Case cases[] = {{"the first differs", 0}, {"one in the middle", 5}, {"the last", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RECT> other = list;  // the same count
    other[c.at].right += 1;
    EXPECT_EQ(FindKeptList(kept, other), nullptr);
  }
  EXPECT_EQ(FindKeptList(kept, RowRuns(3, 5)), nullptr);
  EXPECT_EQ(FindKeptList(kept, {}), nullptr);
  EXPECT_EQ(KeepList(kept, {}, {}), nullptr);
  const std::vector<RECT> long_list = RowRuns(3, kMostKeptListRectangles / 2 + 1);
  EXPECT_EQ(KeepList(kept, long_list, Made(long_list)), nullptr);
  EXPECT_EQ(FindKeptList(kept, long_list), nullptr);
}

TEST(KeptRegionLists, TheLeastRecentlyUsedListGoesFirst) {
  KeptLists kept;
  for (int tag = 1; tag <= static_cast<int>(kKeptLists); ++tag) {
    KeepList(kept, RowRuns(tag), Made(RowRuns(tag)));
  }
  ASSERT_NE(FindKeptList(kept, RowRuns(1)), nullptr);  // 2 is now the least recently used
  const int newer = static_cast<int>(kKeptLists) + 1;
  KeepList(kept, RowRuns(newer), Made(RowRuns(newer)));
  EXPECT_EQ(FindKeptList(kept, RowRuns(2)), nullptr);
  for (int tag : {1, 3, newer}) {
    SCOPED_TRACE(tag);
    const KeptList* found = FindKeptList(kept, RowRuns(tag));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(EdgesOf(found->made), EdgesOf(Made(RowRuns(tag))));
  }
  EXPECT_EQ(kept.count, kKeptLists);
}

// A place that held a long list takes a short one without keeping the
// long one's room.
TEST(KeptRegionLists, APlaceKeepsNoMoreThanTwiceTheRoomItsListNeeds) {
  KeptLists kept;
  for (int tag = 1; tag <= static_cast<int>(2 * kKeptLists); ++tag) {
    const std::vector<RECT> list = RowRuns(tag, tag <= static_cast<int>(kKeptLists) ? 100 : 3);
    KeepList(kept, list, Made(list));
  }
  for (const KeptList& list : kept.lists) {
    EXPECT_EQ(list.given.size(), 6u);
    EXPECT_LE(list.given.capacity(), 2 * list.given.size());
    EXPECT_LE(list.made.capacity(), 2 * list.made.size());
  }
}

// The window's shape is read into one buffer over and over: a list given
// again in it, or changed in place, gives exactly its own region, and a
// region made from a kept list is the caller's to change.
TEST(KeptRegionLists, RegionsFromAReusedBufferAreExactlyTheirLists) {
  RegionData data = MakeRegionData(RowRuns(4));
  HRGN first = ExtCreateRegion(nullptr, data.bytes, data.data());
  const Edges made = RectanglesOf(first);
  HRGN again = ExtCreateRegion(nullptr, data.bytes, data.data());
  EXPECT_EQ(RectanglesOf(again), made);
  HRGN extra = CreateRectRgn(20, 0, 30, 2);
  ASSERT_EQ(CombineRgn(again, again, extra, RGN_OR), COMPLEXREGION);
  HRGN third = ExtCreateRegion(nullptr, data.bytes, data.data());
  EXPECT_EQ(RectanglesOf(third), made);
  // The same count, one rectangle moved in place.
  RECT last;
  char* rects = reinterpret_cast<char*>(data.words.data()) + sizeof(RGNDATAHEADER);
  const size_t last_at = 11 * sizeof(RECT);
  std::memcpy(&last, rects + last_at, sizeof last);
  last.left += 1;
  std::memcpy(rects + last_at, &last, sizeof last);
  HRGN moved = ExtCreateRegion(nullptr, data.bytes, data.data());
  std::vector<RECT> moved_list = RowRuns(4);
  moved_list[11].left += 1;
  EXPECT_EQ(PixelsOf(moved), PixelsOfRects(moved_list));
  EXPECT_NE(RectanglesOf(moved), made);
  for (HRGN region : {first, again, extra, third, moved}) DeleteObject(region);
}

HRGN RegionOf(const RegionData& data) { return ExtCreateRegion(nullptr, data.bytes, data.data()); }

// A list is kept only while its maker lets regions go. While the regions
// made lately live as made (a cache of shapes), a list that comes again is
// banded anew under a number of its own, shared only by its region's
// copies. Once one of them is let go, deleted or changed (as a window
// shaped on demand lets each shape go), a list is kept at its first coming
// and the regions made from it from then on share the kept list's number.
// A list kept again after it was given up is a list of its own: the
// regions made from it before still hold their rectangles.
TEST(KeptRegionLists, ListsAreKeptOnlyWhileTheirMakerLetsRegionsGo) {
  // Lists no other test, nor this one run before, gave.
  static int runs = 0;
  int tag = 100 + 20 * runs++;
  const auto fresh = [&] { return MakeRegionData(RowRuns(tag++, 9)); };
  std::vector<HRGN> held;
  const auto hold_fresh_ones = [&] {
    for (size_t i = 0; i < kWatchedRegions; ++i) held.push_back(RegionOf(fresh()));
  };
  hold_fresh_ones();
  const RegionData data = fresh();
  HRGN once = RegionOf(data);
  HRGN again = RegionOf(data);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(CombineRgn(copy, once, nullptr, RGN_COPY), COMPLEXREGION);
  const uint64_t own = ShapeOfRegion(once).list, own_again = ShapeOfRegion(again).list;
  EXPECT_NE(own, 0u);
  EXPECT_NE(own_again, 0u);
  EXPECT_NE(own_again, own);
  EXPECT_EQ(ShapeOfRegion(copy).list, own);
  EXPECT_TRUE(ShapeOfRegion(copy).copied);
  EXPECT_FALSE(ShapeOfRegion(once).copied);
  EXPECT_EQ(RectanglesOf(again), RectanglesOf(once));
  DeleteObject(again);
  HRGN kept_first = RegionOf(data);
  HRGN kept_second = RegionOf(data);
  const uint64_t kept = ShapeOfRegion(kept_first).list;
  EXPECT_NE(kept, own);
  EXPECT_NE(kept, own_again);
  EXPECT_EQ(ShapeOfRegion(kept_second).list, kept);
  // A region changed no longer holds its list: let go as well.
  hold_fresh_ones();
  const RegionData changed_data = fresh();
  HRGN changed = RegionOf(changed_data);
  const uint64_t changed_own = ShapeOfRegion(changed).list;
  HRGN extra = CreateRectRgn(100, 0, 110, 2);
  ASSERT_EQ(CombineRgn(changed, changed, extra, RGN_OR), COMPLEXREGION);
  HRGN after_change = RegionOf(changed_data);
  HRGN after_that = RegionOf(changed_data);
  EXPECT_NE(ShapeOfRegion(after_change).list, changed_own);
  EXPECT_EQ(ShapeOfRegion(after_that).list, ShapeOfRegion(after_change).list);
  for (HRGN region : {changed, extra, after_change, after_that}) DeleteObject(region);
  // Lists enough to take the kept one's place, each let go.
  for (size_t i = 0; i < kKeptLists; ++i) {
    HRGN region = RegionOf(fresh());
    EXPECT_NE(ShapeOfRegion(region).list, kept);
    DeleteObject(region);
  }
  HRGN later = RegionOf(data);
  EXPECT_NE(ShapeOfRegion(later).list, 0u);
  EXPECT_NE(ShapeOfRegion(later).list, kept);
  for (HRGN region : {copy, kept_first, kept_second, later}) {
    EXPECT_EQ(RectanglesOf(region), RectanglesOf(once));
  }
  for (HRGN region : {once, copy, kept_first, kept_second, later}) DeleteObject(region);
  for (HRGN region : held) DeleteObject(region);
}

// The key the windowing half finds a shape by is always its rectangles'
// ShapeKey, however the region came to hold them: made, then (its key
// asked first) changed by CombineRgn with another region. A region names
// the list it was made from only while it holds that list's rectangles:
// the kept list's number, or one of its own for a list not kept.
TEST(Regions, ARegionsKeyFollowsItsRectangles) {
  enum class From { kList, kLongList, kRectangle };
  const RegionData list = MakeRegionData(RowRuns(5));
  const RegionData long_list = MakeRegionData(RowRuns(5, kMostKeptListRectangles));
  const auto make = [&](From from) {
    if (from == From::kRectangle) return CreateRectRgn(0, 2, 3, 12);
    const RegionData& data = from == From::kList ? list : long_list;
    return ExtCreateRegion(nullptr, data.bytes, data.data());
  };
  enum class Number { kTheKeptLists, kItsOwn, kNone };
  struct Case {
    const char* what;
    From first;
    int mode;  // 0: left as made
    From second;
    Number number;
    bool copied;
  };
  const Case cases[] = {
      {"made from a list", From::kList, 0, From::kList, Number::kTheKeptLists, false},
      {"made from a list too long to keep", From::kLongList, 0, From::kList, Number::kItsOwn,
       false},
      {"a rectangle", From::kRectangle, 0, From::kList, Number::kNone, false},
      {"made from a list, then united", From::kList, RGN_OR, From::kRectangle, Number::kNone,
       false},
      {"made from a list, then intersected", From::kList, RGN_AND, From::kRectangle, Number::kNone,
       false},
      {"a rectangle given a list's copy", From::kRectangle, RGN_COPY, From::kList,
       Number::kTheKeptLists, true},
      {"a list's region given a rectangle's copy", From::kList, RGN_COPY, From::kRectangle,
       Number::kNone, true},
  };
  // Kept by the second time at the latest, each region let go.
  uint64_t kept = 0;
  for (int time = 0; time < 3; ++time) {
    HRGN of_list = make(From::kList);
    kept = ShapeOfRegion(of_list).list;
    DeleteObject(of_list);
  }
  EXPECT_NE(kept, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRGN region = make(c.first);
    ASSERT_NE(region, nullptr);
    if (c.mode != 0) {
      ShapeOfRegion(region);
      HRGN other = make(c.second);
      ASSERT_NE(CombineRgn(region, c.mode == RGN_COPY ? other : region, other, c.mode), ERROR);
      DeleteObject(other);
    }
    const RegionShape shape = ShapeOfRegion(region);
    EXPECT_TRUE(shape.is_region);
    EXPECT_EQ(EdgesOf(shape.rectangles), RectanglesOf(region));
    EXPECT_EQ(shape.key, ShapeKey(RegionRectangles(region)));
    EXPECT_EQ(ShapeOfRegion(region).key, shape.key);
    switch (c.number) {
      case Number::kTheKeptLists:
        EXPECT_EQ(shape.list, kept);
        break;
      case Number::kItsOwn:
        EXPECT_NE(shape.list, 0u);
        EXPECT_NE(shape.list, kept);
        break;
      case Number::kNone:
        EXPECT_EQ(shape.list, 0u);
        break;
    }
    EXPECT_EQ(shape.copied, c.copied);
    DeleteObject(region);
  }
  EXPECT_FALSE(ShapeOfRegion(nullptr).is_region);
  EXPECT_TRUE(ShapeOfRegion(nullptr).rectangles.empty());
}

TEST(Regions, BrokenRegionDataGivesNoRegion) {
  const RegionData good = MakeRegionData({{0, 0, 1, 1}, {2, 0, 3, 1}});
  struct Case {
    const char* what;
    void (*spoil)(RGNDATAHEADER&, DWORD& bytes);
  };
  const Case cases[] = {
      {"not rectangles", [](RGNDATAHEADER& h, DWORD&) { h.iType = 2; }},
      {"header size too small", [](RGNDATAHEADER& h, DWORD&) { h.dwSize = 8; }},
      {"header larger than the data", [](RGNDATAHEADER& h, DWORD& b) { h.dwSize = b + 4; }},
      {"fewer bytes than rectangles", [](RGNDATAHEADER&, DWORD& b) { b -= 1; }},
      {"more rectangles than bytes", [](RGNDATAHEADER& h, DWORD&) { h.nCount = 0x10000000; }},
      {"bytes short of a header", [](RGNDATAHEADER&, DWORD& b) { b = 16; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegionData data = good;
    RGNDATAHEADER header;
    std::memcpy(&header, data.words.data(), sizeof header);
    c.spoil(header, data.bytes);
    std::memcpy(data.words.data(), &header, sizeof header);
    EXPECT_EQ(ExtCreateRegion(nullptr, data.bytes, data.data()), nullptr);
  }
  EXPECT_EQ(ExtCreateRegion(nullptr, good.bytes, nullptr), nullptr);
  alignas(8) char transform[24] = {};
  EXPECT_EQ(ExtCreateRegion(reinterpret_cast<const XFORM*>(transform), good.bytes, good.data()),
            nullptr);
}

}  // namespace
