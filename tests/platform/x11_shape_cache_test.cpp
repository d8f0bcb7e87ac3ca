// Which shapes a window keeps on the server: found by content, bounded,
// the least recently used given up first.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/region_rectangles.h"
#include "platform/x11/shape_cache.h"

namespace {

using Rects = std::vector<RegionRect>;

// A shape of `count` one-pixel rows, told apart by `tag` (its left edge).
Rects Shape(int tag, size_t count = 1) {
  Rects rects;
  for (size_t row = 0; row < count; ++row) {
    const auto top = static_cast<int16_t>(row);
    rects.push_back({static_cast<int16_t>(tag), top, static_cast<int16_t>(tag + 5),
                     static_cast<int16_t>(top + 1)});
  }
  return rects;
}

// The shape is added as the window does on a miss: room made first.
// Answers the server copies given up.
std::vector<unsigned long> Take(ShapeCache& cache, const Rects& rects, unsigned long server) {
  std::vector<unsigned long> freed;
  if (FindShape(cache, rects, ShapeKey(rects)) != nullptr) return freed;
  while (const CachedShape* old = ShapeToEvict(cache, rects.size())) {
    freed.push_back(RemoveShape(cache, *old));
  }
  AddShape(cache, rects, ShapeKey(rects), server);
  return freed;
}

TEST(ShapeKeyTest, TheSameRectanglesGiveTheSameKeyAndAChangeAnother) {
  const Rects shape = {{0, 0, 10, 2}, {2, 2, 8, 5}};
  struct Case {
    const char* what;
    Rects other;
  };
  const Case cases[] = {
      {"one edge a pixel off", {{0, 0, 10, 2}, {2, 2, 8, 6}}},
      {"the rectangles swapped", {{2, 2, 8, 5}, {0, 0, 10, 2}}},
      {"a rectangle more", {{0, 0, 10, 2}, {2, 2, 8, 5}, {0, 9, 1, 10}}},
      {"a rectangle less", {{0, 0, 10, 2}}},
      {"empty", {}},
  };
  EXPECT_EQ(ShapeKey(shape), ShapeKey(Rects(shape)));
  for (const Case& c : cases) EXPECT_NE(ShapeKey(c.other), ShapeKey(shape)) << c.what;
}

// Two regions made apart, one of them in another way, with the same pixels.
TEST(ShapeKeyTest, ARegionBuiltAnewForTheSamePixelsFindsTheCachedShape) {
  HRGN first = CreateRectRgn(0, 0, 10, 4);
  HRGN second = CreateRectRgn(0, 0, 10, 2);
  HRGN lower = CreateRectRgn(0, 2, 10, 4);
  CombineRgn(second, second, lower, RGN_OR);
  ShapeCache cache;
  const std::span<const RegionRect> a = RegionRectangles(first);
  AddShape(cache, a, ShapeKey(a), 7);
  const std::span<const RegionRect> b = RegionRectangles(second);
  const CachedShape* found = FindShape(cache, b, ShapeKey(b));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->server, 7u);
  for (HRGN region : {first, second, lower}) DeleteObject(region);
}

// A key alone proves nothing: a shape under the same key with other
// rectangles is not the one asked for.
TEST(ShapeCacheTest, AShapeIsFoundOnlyWhenItsRectanglesAreEqual) {
  ShapeCache cache;
  const Rects cached = Shape(1, 3);
  AddShape(cache, cached, 42, 7);
  EXPECT_EQ(FindShape(cache, Shape(2, 3), 42), nullptr);
  EXPECT_EQ(FindShape(cache, Shape(1, 2), 42), nullptr);
  ASSERT_NE(FindShape(cache, cached, 42), nullptr);
  EXPECT_EQ(FindShape(cache, cached, 42)->server, 7u);
}

// Regions copied from one kept rectangle list hold the same rectangles, so
// once a shape is found equal to one of them, the list's number stands for
// them; a number the shape was never found equal to does not.
TEST(ShapeCacheTest, AKeptListsNumberStandsForTheRectanglesItWasFoundWith) {
  ShapeCache cache;
  const Rects cached = Shape(1, 3), other = Shape(2, 3);
  AddShape(cache, cached, 42, 7).list = 5;
  struct Case {
    const char* what;
    const Rects* rects;
    uint64_t list;
    bool found;
  };
  const Case cases[] = {
      {"its own list", &cached, 5, true},
      {"no list, its rectangles", &cached, 0, true},
      {"another list, other rectangles", &other, 6, false},
      {"no list, other rectangles", &other, 0, false},
      {"another list, its rectangles: compared, then that list stands", &cached, 6, true},
      {"that list now", &other, 6, true},
      {"its first list again, its rectangles", &cached, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindShape(cache, *c.rects, 42, c.list) != nullptr, c.found);
  }
}

// A shape of a copied region, whose original its program keeps, keeps no
// copy of its rectangles: found by its list alone, counted in the bound
// all the same. Without a list a shape is always found by content.
TEST(ShapeCacheTest, AShapeKeptWithoutItsRectanglesIsFoundByItsListAlone) {
  ShapeCache cache;
  const Rects rects = Shape(1, 3);
  const CachedShape& added = AddShape(cache, rects, 42, 7, 5, false);
  EXPECT_EQ(added.rectangles, nullptr);
  EXPECT_EQ(cache.rectangles, 3u);
  struct Case {
    const char* what;
    uint64_t list;
    bool found;
  };
  const Case cases[] = {
      {"its list", 5, true},
      {"another list, its rectangles", 6, false},
      {"no list, its rectangles", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindShape(cache, rects, 42, c.list) != nullptr, c.found);
  }
  const Rects other = Shape(2, 4);
  AddShape(cache, other, 43, 8, 0, false);
  ASSERT_NE(FindShape(cache, other, 43), nullptr);
  EXPECT_NE(FindShape(cache, other, 43)->rectangles, nullptr);
  RemoveShape(cache, *FindShape(cache, rects, 42, 5));
  EXPECT_EQ(cache.rectangles, 4u);
}

TEST(ShapeCacheTest, TheLeastRecentlyUsedShapeGoesWhenTheCacheIsFull) {
  ShapeCache cache;
  for (size_t i = 0; i < kMostCachedShapes; ++i) {
    ASSERT_TRUE(Take(cache, Shape(static_cast<int>(i)), 100 + i).empty()) << i;
  }
  // Shape 0, the oldest, used again: shape 1 is now the least recent.
  ASSERT_NE(FindShape(cache, Shape(0), ShapeKey(Shape(0))), nullptr);
  EXPECT_EQ(Take(cache, Shape(-1), 99), std::vector<unsigned long>{101});
  EXPECT_EQ(Take(cache, Shape(-2), 98), std::vector<unsigned long>{102});
  EXPECT_EQ(cache.shapes.size(), kMostCachedShapes);
  EXPECT_EQ(FindShape(cache, Shape(1), ShapeKey(Shape(1))), nullptr);
  for (int kept : {0, 3, -1, -2}) {
    EXPECT_NE(FindShape(cache, Shape(kept), ShapeKey(Shape(kept))), nullptr) << kept;
  }
}

// Large shapes fill the rectangles' bound before the shapes' count: as
// many of the oldest go as the new one needs, and only they.
TEST(ShapeCacheTest, ShapesGoUntilTheNewOnesRectanglesFit) {
  ShapeCache cache;
  const size_t quarter = kMostCachedRectangles / 4;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Take(cache, Shape(i, quarter), 10 + i).empty());
  EXPECT_EQ(cache.rectangles, kMostCachedRectangles);
  const std::vector<unsigned long> half_needs_two = {10, 11};
  EXPECT_EQ(Take(cache, Shape(9, quarter * 2), 19), half_needs_two);
  EXPECT_EQ(cache.rectangles, kMostCachedRectangles);
  EXPECT_EQ(cache.shapes.size(), 3u);
  // One larger than the bound empties the cache and is kept alone.
  EXPECT_EQ(Take(cache, Shape(8, kMostCachedRectangles + 1), 20).size(), 3u);
  EXPECT_EQ(cache.shapes.size(), 1u);
  EXPECT_EQ(cache.rectangles, kMostCachedRectangles + 1);
}

// Many shapes come and go, by the real keys and by keys that all want the
// same place in the cache's index: every shape kept is found, with its own
// server copy, and every one given up is not. The model is a list of the
// kept shapes, least recently used first.
TEST(ShapeCacheTest, AfterLongChurnTheCacheHoldsExactlyTheMostRecentlyUsedShapes) {
  for (const bool colliding : {false, true}) {
    auto key_of = [&](int tag) {
      return colliding ? static_cast<uint64_t>(tag) << 40 : ShapeKey(Shape(tag));
    };
    ShapeCache cache;
    std::vector<int> model;
    for (int step = 0; step < 3000; ++step) {
      const int tag = (step * 7919 + step / 13) % 300;  // some come back soon, some late
      const Rects rects = Shape(tag);
      std::erase(model, tag);
      model.push_back(tag);
      if (FindShape(cache, rects, key_of(tag)) != nullptr) continue;
      while (const CachedShape* old = ShapeToEvict(cache, rects.size())) RemoveShape(cache, *old);
      AddShape(cache, rects, key_of(tag), static_cast<unsigned long>(tag) + 1000);
      if (model.size() > kMostCachedShapes) model.erase(model.begin());
    }
    ASSERT_EQ(cache.shapes.size(), model.size()) << colliding;
    for (int tag = 0; tag < 300; ++tag) {
      const CachedShape* found = FindShape(cache, Shape(tag), key_of(tag));
      const bool kept = std::find(model.begin(), model.end(), tag) != model.end();
      ASSERT_EQ(found != nullptr, kept) << tag << (colliding ? " colliding" : "");
      if (found) {
        EXPECT_EQ(found->server, static_cast<unsigned long>(tag) + 1000);
      }
    }
  }
}

TEST(ShapeCacheTest, AnEmptyShapeIsAShapeLikeAnyOther) {
  ShapeCache cache;
  ASSERT_TRUE(Take(cache, {}, 5).empty());
  ASSERT_NE(FindShape(cache, {}, ShapeKey({})), nullptr);
  EXPECT_EQ(FindShape(cache, {}, ShapeKey({}))->server, 5u);
  EXPECT_EQ(FindShape(cache, Shape(0), ShapeKey(Shape(0))), nullptr);
}

}  // namespace
