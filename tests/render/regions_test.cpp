#include "render/regions.h"

#include <set>
#include <utility>

#include "platform/gdi/region_rectangles.h"
#include "render_fixture.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Expands the rectangles into single pixels, so that two regions compare equal however they are
// cut up. Right and bottom are exclusive: a rectangle from 3 to 5 covers columns 3 and 4.
PixelSet PixelsOf(std::span<const RegionRect> rectangles) {
  PixelSet pixels;
  for (const RegionRect& r : rectangles) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Works from the drawing formula and not from the sheet, which keeps the expected shape
// independent of the code under test. Mirrored, column 0 takes the sheet's column 49.
PixelSet CatPixels(int cell, int mirrored) {
  PixelSet pixels;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (TestCatPixel(cell, mirrored ? 49 - x : x, y)) pixels.insert({x, y});
    }
  }
  return pixels;
}

class RegionTest : public RenderTest {
 protected:
  // The mode has to be set first, because CreateSurfaces chooses by it which surfaces and mask
  // data to make.
  void StartIn(int32_t mode) {
    UseMode(mode);
    ASSERT_EQ(CreateSurfaces(main_window), 1);
  }
};

TEST_F(RegionTest, ImageRegionIsTheCellsOpaquePixelsDrawnEitherWay) {
  StartIn(RegionOnDemand);
  // With ten cells to a row these are the first cell, the first two of the second row and the last
  // cell of the sheet.
  for (int cell : {0, 10, 11, 169}) {
    for (int mirrored : {0, 1}) {
      HRGN region = BuildImageRegion(cell, mirrored);
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(PixelsOf(RegionRectangles(region)), CatPixels(cell, mirrored))
          << "cell " << cell << " mirrored " << mirrored;
      DeleteObject(region);
    }
  }
}

TEST_F(RegionTest, AnInvertedMaskGivesTheSameShape) {
  // The sheet must be replaced before StartIn, since CreateSurfaces reads the mask and its
  // palette.
  InstallTestMaskSheet(500, 850, true);
  StartIn(RegionOnDemand);
  HRGN region = BuildImageRegion(42, 1);
  EXPECT_EQ(PixelsOf(RegionRectangles(region)), CatPixels(42, 1));
  DeleteObject(region);
}

// At scale 2 each opaque pixel of the sheet is a 2 by 2 square of the
// shape: exactly four times the pixels, in the same places, with either
// sense of the mask's palette.
TEST_F(RegionTest, AtScaleTwoEachOpaquePixelBecomesATwoByTwoSquare) {
  for (bool inverted : {false, true}) {
    InstallTestMaskSheet(500, 850, inverted);
    // The scale and the frame size go together, 2 times 50 being 100, and both must stand before
    // the surfaces are made.
    display_scale = 2;
    frame_width = frame_height = 100;
    StartIn(RegionCache);
    ASSERT_EQ(BuildRegionCache(), 1);
    for (int cell : {0, 57, 169}) {
      for (int mirrored : {0, 1}) {
        PixelSet expected;
        for (const auto& [x, y] : CatPixels(cell, mirrored)) {
          // k % 2 steps across and k / 2 steps down, so pixel (3, 2) becomes (6, 4), (7, 4), (6,
          // 5) and (7, 5).
          for (int k = 0; k < 4; ++k) expected.insert({2 * x + k % 2, 2 * y + k / 2});
        }
        const PixelSet shape = PixelsOf(RegionRectangles(CachedImageRegion(cell, mirrored)));
        EXPECT_EQ(shape.size(), 4 * CatPixels(cell, mirrored).size());
        EXPECT_EQ(shape, expected) << "cell " << cell << " mirrored " << mirrored;
      }
    }
    // The next pass needs surfaces and a cache made from the other mask, not those of this one.
    DestroySurfaces();
  }
}

struct ApplyCase {
  const char* name;
  int32_t mode;
  int32_t image;
  int32_t mirrored;
};

class ApplyImageRegionTest : public RegionTest, public testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyImageRegionTest, GivesTheWindowTheShapeOfTheImageOnShow) {
  const ApplyCase& c = GetParam();
  StartIn(c.mode);
  // Only this mode gets a cache here; the other cases must obtain their shape without one.
  if (c.mode == RegionCache) {
    ASSERT_EQ(BuildRegionCache(), 1);
  }
  current_image = c.image;
  current_mirrored = c.mirrored;
  ApplyImageRegion();
  ASSERT_EQ(RecordedWindowCalls().shapes.size(), 1u);
  EXPECT_EQ(PixelsOf(RecordedWindowCalls().shapes[0]), CatPixels(c.image, c.mirrored));
  // The handle given to the window is also the one left in current_region.
  EXPECT_EQ(RecordedWindowCalls().shape_regions[0], current_region);
}

INSTANTIATE_TEST_SUITE_P(Modes, ApplyImageRegionTest,
                         testing::Values(ApplyCase{"CacheNormal", RegionCache, 5, 0},
                                         ApplyCase{"CacheMirrored", RegionCache, 5, 1},
                                         ApplyCase{"OnDemandNormal", RegionOnDemand, 120, 0},
                                         ApplyCase{"OnDemandMirrored", RegionOnDemand, 120, 1},
                                         ApplyCase{"OtherModeBuildsOnDemand", 7, 33, 1}),
                         [](const testing::TestParamInfo<ApplyCase>& info) {
                           return std::string(info.param.name);
                         });

// The window would own a cached region handed to it.
TEST_F(RegionTest, TheCacheKeepsItsRegionsAndTheWindowGetsACopy) {
  StartIn(RegionCache);
  ASSERT_EQ(BuildRegionCache(), 1);
  current_image = 7;
  current_mirrored = 0;
  ApplyImageRegion();
  EXPECT_NE(current_region, region_cache[7]);
  // The cached region must still hold its full shape after the window has received its copy.
  EXPECT_EQ(PixelsOf(RegionRectangles(region_cache[7])), CatPixels(7, 0));
}

// Start-up builds no shape; each is built on its first use, the same as one
// built on demand, and kept: a second use builds nothing.
TEST_F(RegionTest, TheCacheBuildsEachShapeOnItsFirstUseAndKeepsIt) {
  StartIn(RegionCache);
  ASSERT_EQ(BuildRegionCache(), 1);
  const int32_t images = animation_context->image_count;
  for (int32_t cell = 0; cell < images; ++cell) {
    ASSERT_EQ(region_cache[cell], nullptr);
    ASSERT_EQ(mirrored_region_cache[cell], nullptr);
  }
  for (int32_t cell = 0; cell < images; ++cell) {
    for (int mirrored : {0, 1}) {
      // The region built here belongs to the test, which deletes it below; the cached one stays
      // with the cache and must not be deleted.
      HRGN built = BuildImageRegion(cell, mirrored);
      HRGN cached = CachedImageRegion(cell, mirrored);
      // Equal pixels could still be cut differently, so the number of rectangles is compared as
      // well.
      EXPECT_EQ(RegionRectangles(cached).size(), RegionRectangles(built).size());
      EXPECT_EQ(PixelsOf(RegionRectangles(cached)), PixelsOf(RegionRectangles(built)))
          << "cell " << cell << " mirrored " << mirrored;
      DeleteObject(built);
    }
  }
  // By now the loop has put both forms of each image in the cache. Any new build would run into
  // this planned failure and give a wrong shape, so the correct shape shows that image 7 came from
  // the cache.
  FaultSetPlan("ExtCreateRegion:1");
  current_image = 7;
  current_mirrored = 1;
  ApplyImageRegion();
  ASSERT_EQ(RecordedWindowCalls().shapes.size(), 1u);
  EXPECT_EQ(PixelsOf(RecordedWindowCalls().shapes[0]), CatPixels(7, 1));
}

// A shape that cannot be built gives the window an empty shape, as it did
// when every shape was built at start-up, with no message; its next use
// tries again.
TEST_F(RegionTest, AShapeThatFailsToBuildIsTriedAgainOnItsNextUse) {
  StartIn(RegionCache);
  ASSERT_EQ(BuildRegionCache(), 1);
  current_image = 12;
  current_mirrored = 0;
  // Only the first creation fails. The second ApplyImageRegion succeeds only if the failed result
  // was not kept as the image's shape.
  FaultSetPlan("ExtCreateRegion:1");
  ApplyImageRegion();
  ASSERT_EQ(RecordedWindowCalls().shapes.size(), 1u);
  EXPECT_TRUE(RecordedWindowCalls().shapes[0].empty());
  EXPECT_TRUE(RecordedBoxes().empty());
  ApplyImageRegion();
  ASSERT_EQ(RecordedWindowCalls().shapes.size(), 2u);
  EXPECT_EQ(PixelsOf(RecordedWindowCalls().shapes[1]), CatPixels(12, 0));
}

TEST_F(RegionTest, NoRegionForTheCopyKeepsTheShape) {
  StartIn(RegionCache);
  ASSERT_EQ(BuildRegionCache(), 1);
  // This fault hits the region meant for the copy. The window is then given no shape at all,
  // unlike a failed build, which gives it an empty one.
  FaultSetPlan("CreateRectRgn:1");
  ApplyImageRegion();
  EXPECT_TRUE(RecordedWindowCalls().shapes.empty());
  EXPECT_EQ(current_region, nullptr);
  EXPECT_TRUE(RecordedBoxes().empty());
}

struct CacheFailure {
  const char* name;
  const char* faults;
};

class RegionCacheFailureTest : public RegionTest,
                               public testing::WithParamInterface<CacheFailure> {};

// The plan is set after StartIn because CreateSurfaces uses AllocOrQuit too, for the mask bits,
// and would otherwise take the failure meant for the cache. The first allocation of
// BuildRegionCache is the normal array, the second the mirrored one.
TEST_P(RegionCacheFailureTest, OutOfMemoryEndsTheCatWindow) {
  StartIn(RegionCache);
  FaultSetPlan(GetParam().faults);
  EXPECT_EQ(BuildRegionCache(), 0);
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{"Out of memory"}));
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{main_window}));
}

INSTANTIATE_TEST_SUITE_P(Arrays, RegionCacheFailureTest,
                         testing::Values(CacheFailure{"Normal", "AllocOrQuit:1"},
                                         CacheFailure{"Mirrored", "AllocOrQuit:2"}),
                         [](const testing::TestParamInfo<CacheFailure>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
