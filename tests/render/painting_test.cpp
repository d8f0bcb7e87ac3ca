#include "render/painting.h"

#include "render_fixture.h"

namespace {

class PaintingTest : public RenderTest {
 protected:
  void StartIn(int32_t mode, int32_t x, int32_t y) {
    UseMode(mode);
    ASSERT_EQ(CreateSurfaces(main_window), 1);
    window_x = x;
    window_y = y;
    window_width = 50;
    window_height = 50;
    // The first background is read while the window is still hidden.
    RecordedWindowCalls().window_place = {-100, -100, -50, -50};
    BitBlt(background_surface, 0, 0, 50, 50, screen_context, x, y, SRCCOPY);
    RecordedWindowCalls().window_place = {x, y, x + 50, y + 50};
  }
  uint32_t Shown(int x, int y) const {
    return RecordedWindowCalls().window_pixels[static_cast<size_t>(y * 50 + x)];
  }
  // What the window must show for `cell`: the cat over the screen behind
  // it, or the whole cell, cyan included.
  void ExpectShows(int32_t cell, int32_t mirrored, bool over_screen) {
    int wrong = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        uint32_t colour = TestCatColour(cell, mirrored ? 49 - x : x, y);
        if (over_screen && colour == kSheetCyan) colour = ScreenPixel(window_x + x, window_y + y);
        wrong += Shown(x, y) != colour;
      }
    }
    EXPECT_EQ(wrong, 0) << "cell " << cell << " mirrored " << mirrored;
  }
};

struct PaintCase {
  const char* name;
  int32_t mode;
  int32_t image;
  int32_t mirrored;
};

class PaintCatWindowTest : public PaintingTest, public testing::WithParamInterface<PaintCase> {};

TEST_P(PaintCatWindowTest, ShowsTheImageOnShow) {
  const PaintCase& c = GetParam();
  StartIn(c.mode, 300, 200);
  current_image = c.image;
  current_mirrored = c.mirrored;
  PaintCatWindow(main_window);
  ExpectShows(c.image, c.mirrored, c.mode == Composite);
  EXPECT_TRUE(RecordedBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, PaintCatWindowTest,
                         testing::Values(PaintCase{"CompositeOverTheScreen", Composite, 0, 0},
                                         PaintCase{"CompositeMirrored", Composite, 169, 1},
                                         PaintCase{"RegionCellAsItIs", RegionCache, 11, 0},
                                         PaintCase{"RegionCellMirrored", RegionOnDemand, 57, 1}),
                         [](const testing::TestParamInfo<PaintCase>& info) {
                           return std::string(info.param.name);
                         });

// At scale 2 the sheet was enlarged once at load: the window (its top-left
// quarter is what the stand-in keeps) shows each sheet pixel as a 2 by 2
// square, mirrored as a whole when the image is.
TEST_P(PaintCatWindowTest, AtScaleTwoShowsEachSheetPixelAsASquare) {
  const PaintCase& c = GetParam();
  display_scale = 2;
  frame_width = frame_height = 100;
  StartIn(c.mode, 300, 200);
  current_image = c.image;
  current_mirrored = c.mirrored;
  PaintCatWindow(main_window);
  int wrong = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      uint32_t colour = TestCatColour(c.image, (c.mirrored ? 99 - x : x) / 2, y / 2);
      if (c.mode == Composite && colour == kSheetCyan) colour = ScreenPixel(300 + x, 200 + y);
      wrong += Shown(x, y) != colour;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(RecordedBoxes().empty());
}

struct Move {
  int32_t dx;
  int32_t dy;
};

class CompositeMoveTest : public PaintingTest, public testing::WithParamInterface<Move> {};

// The screen copy at the new place shows the window itself where the two
// places overlap; after the patch no trace of it is left.
TEST_P(CompositeMoveTest, TheNewBackgroundIsTheScreenWithoutTheWindow) {
  StartIn(Composite, 400, 300);
  current_image = 3;
  const int32_t old_x = window_x, old_y = window_y;
  window_x += GetParam().dx;
  window_y += GetParam().dy;
  MoveAndRepaint(main_window, old_x, old_y, 1);
  EXPECT_EQ(RecordedWindowCalls().moves, 1);
  EXPECT_EQ(RecordedWindowCalls().updates, 0);
  PaintCatWindow(main_window);
  ExpectShows(3, 0, true);
}

INSTANTIATE_TEST_SUITE_P(Moves, CompositeMoveTest,
                         testing::Values(Move{10, 5}, Move{-10, -5}, Move{0, 1}, Move{7, -3},
                                         Move{-49, 0}, Move{50, 0}, Move{0, -50}, Move{120, 80}),
                         [](const testing::TestParamInfo<Move>& info) {
                           auto part = [](int32_t d) {
                             return (d < 0 ? "M" : "P") + std::to_string(d < 0 ? -d : d);
                           };
                           return "By" + part(info.param.dx) + "_" + part(info.param.dy);
                         });

// On a compositing desktop the cat of the Composite mode is shaped like its
// image at every tick and shows the cell itself; the screen is never read.
TEST_F(PaintingTest, CompositeOnACompositingDesktopShapesEachImageAndReadsNoScreen) {
  RecordedWindowCalls().composition = true;
  UseMode(Composite);
  ASSERT_EQ(CreateSurfaces(main_window), 1);
  ASSERT_EQ(BuildRegionCache(), 1);
  window_x = 300;
  window_y = 200;
  current_image = 11;
  current_mirrored = 0;
  ApplyImageRegion();
  ASSERT_EQ(RecordedWindowCalls().shapes.size(), 1u);
  for (int tick = 0; tick < 40; ++tick) HandleTick(main_window);
  PaintCatWindow(main_window);
  ExpectShows(current_image, current_mirrored, false);
  EXPECT_EQ(RecordedWindowCalls().screen_reads, 0);
  EXPECT_GT(RecordedWindowCalls().moves, 0) << "the cat did not walk";
}

TEST_F(PaintingTest, AStepInPlaceRepaintsWithoutMoving) {
  StartIn(RegionCache, 10, 10);
  MoveAndRepaint(main_window, 10, 10, 1);
  EXPECT_EQ(RecordedWindowCalls().moves, 0);
  EXPECT_EQ(RecordedWindowCalls().updates, 1);
  EXPECT_EQ(RecordedWindowCalls().invalidations, 1);
  MoveAndRepaint(main_window, 10, 10, 0);
  EXPECT_EQ(RecordedWindowCalls().updates, 1);
}

struct PaintFailure {
  const char* name;
  const char* faults;
  const char* text;
};

class PaintFailureTest : public PaintingTest, public testing::WithParamInterface<PaintFailure> {};

TEST_P(PaintFailureTest, HaltsAndEndsTheCatWindow) {
  StartIn(RegionOnDemand, 0, 0);
  current_image = 0;
  current_mirrored = 0;
  FaultSetPlan(GetParam().faults);
  PaintCatWindow(main_window);
  EXPECT_EQ(halted, 1);
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{GetParam().text}));
  EXPECT_EQ(RecordedBoxes()[0].type, 48u);
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{main_window}));
}

// The cell's copy is the first BitBlt of a region-mode paint, the copy to
// the window the second.
INSTANTIATE_TEST_SUITE_P(
    Failures, PaintFailureTest,
    testing::Values(PaintFailure{"NoDrawingContext", "BeginPaint:1",
                                 "Fail to identify the window for painting"},
                    PaintFailure{"FrameCopy", "BitBlt:2",
                                 "Insufficient memory, fail to continue painting"}),
    [](const testing::TestParamInfo<PaintFailure>& info) { return std::string(info.param.name); });

TEST_F(PaintingTest, WhileHaltedNothingIsDrawnAndTicksDoNothing) {
  StartIn(RegionCache, 20, 30);
  halted = 1;
  PaintCatWindow(main_window);
  EXPECT_EQ(RecordedWindowCalls().window_pixels, std::vector<uint32_t>(2500, 0));
  const int32_t frame = animation_context->frame_index;
  HandleTick(main_window);
  EXPECT_EQ(animation_context->frame_index, frame);
  EXPECT_EQ(window_x, 20);
}

}  // namespace
