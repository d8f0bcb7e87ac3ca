// The window's shape in the region modes, and what the Composite mode shows
// through its rectangle.
#include <algorithm>
#include <ostream>

#include "desktop_fixture.h"

namespace {

struct ShapeCase {
  const char* name;
  int mode;
  bool compositor;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class RegionShapeTest : public DesktopTest, public testing::WithParamInterface<ShapeCase> {};

// A narrow field makes the cat meet its margins and turn often, so both
// facings are seen. A look that falls between a new shape and its paint
// matches no image; the cat is watched until enough looks have matched.
TEST_P(RegionShapeTest, ShapeIsExactlyTheOpaquePixelsOfTheImageOnShow) {
  ASSERT_FALSE(CatImages().empty()) << "the program has no sheets";
  ASSERT_TRUE(StartDesktop({true, GetParam().compositor}));
  TazuRun run;
  // A fast timer: a napping cat keeps one facing for minutes of its ticks.
  ASSERT_TRUE(run.Start(desktop, {GetParam().mode, 300, 420, 300, 420, 10}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  int matched = 0, mirrored = 0, normal = 0, looks = 0;
  WaitUntil(
      [&] {
        ++looks;
        const CatImage* image = MatchShapeSnapshot(TakeShapeSnapshot(desktop, cat));
        if (image == nullptr) return false;
        ++matched;
        (image->mirrored ? mirrored : normal) += 1;
        return matched >= 20 && mirrored > 0 && normal > 0;
      },
      90s);
  EXPECT_GE(matched, 20) << "of " << looks << " looks";
  EXPECT_GT(mirrored, 0) << "no mirrored image seen in " << looks << " looks";
  EXPECT_GT(normal, 0);
}

TEST_P(RegionShapeTest, AClickOnATransparentPixelReachesTheWindowBeneath) {
  ASSERT_TRUE(StartDesktop({true, GetParam().compositor}));
  const XId beneath = CreatePlainWindow(desktop, {0, 0, kScreenWidth, kScreenHeight}, 0x406080);
  TazuRun run;
  // The margins keep the cat off the screen's edges, where the manager's
  // frame of the window beneath (its title bar) would take the click.
  ASSERT_TRUE(run.Start(desktop, {GetParam().mode, 100, 100, 100, 100, kSlowestTimer},
                        StillCatEnvironment()));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const std::optional<ScreenPoint> clear = TransparentPoint(cat);
  const std::optional<ScreenPoint> solid = OpaquePoint(cat);
  ASSERT_TRUE(clear && solid);
  TakeButtonPresses(desktop, beneath);
  // The transparent pixel first: a click on the cat picks it up, and until
  // the program has answered the release it holds the pointer, so a second
  // click soon after would reach the cat wherever it lands.
  ASSERT_TRUE(MovePointer(desktop, clear->x, clear->y));
  ASSERT_TRUE(ClickButton(desktop, 1));
  EXPECT_TRUE(WaitUntil([&] { return TakeButtonPresses(desktop, beneath) > 0; }, 3s));
  ASSERT_TRUE(MovePointer(desktop, solid->x, solid->y));
  ASSERT_TRUE(ClickButton(desktop, 1));
  EXPECT_EQ(TakeButtonPresses(desktop, beneath), 0) << "the cat let a click on itself through";
}

INSTANTIATE_TEST_SUITE_P(Modes, RegionShapeTest,
                         testing::Values(ShapeCase{"RegionCache", 1, false},
                                         ShapeCase{"RegionOnDemand", 2, false},
                                         ShapeCase{"RegionCacheComposited", 1, true},
                                         ShapeCase{"RegionOnDemandComposited", 2, true}),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                           return std::string(info.param.name);
                         });

class CompositeTest : public DesktopTest, public testing::WithParamInterface<bool> {};

// Where the cell is cyan the screen shows the desktop's own pixels, the
// patterned root, also after many moves with the overlap patched.
bool ShowsTheDesktopThroughTheCyan(DesktopSession& desktop, XId cat, ScreenRect& where) {
  GrabServer(desktop);
  where = WindowRect(desktop, cat);
  const Pixels screen = GrabScreen(desktop, where);
  UngrabServer(desktop);
  if (screen.rgb.size() != 2500u) return false;
  for (const CatImage& image : CatImages()) {
    bool same = true;
    for (int i = 0; i < 2500 && same; ++i) {
      const uint32_t want = image.rgb[static_cast<size_t>(i)] == kCyan
                                ? RootPattern(where.x + i % kFrame, where.y + i / kFrame)
                                : image.rgb[static_cast<size_t>(i)];
      same = screen.rgb[static_cast<size_t>(i)] == want;
    }
    if (same) return true;
  }
  return false;
}

TEST_P(CompositeTest, IsARectangleShowingTheDesktopWhereTheCellIsCyan) {
  ASSERT_FALSE(CatImages().empty()) << "the program has no sheets";
  ASSERT_TRUE(StartDesktop({true, GetParam()}));
  PaintRootPattern(desktop);
  TazuRun run;
  // A fast timer, so that a cat that naps for minutes of its ticks still
  // walks away within the wait.
  ASSERT_TRUE(run.Start(desktop, {0, 100, 100, 100, 100, 10}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const std::vector<ScreenRect> shape = ShapeRectangles(desktop, cat, false);
  EXPECT_EQ(shape, (std::vector<ScreenRect>{{0, 0, 50, 50}}));
  const ScreenRect start = WindowRect(desktop, cat);
  int matched = 0, looks = 0, moved_matches = 0;
  WaitUntil(
      [&] {
        ++looks;
        ScreenRect where;
        if (!ShowsTheDesktopThroughTheCyan(desktop, cat, where)) return false;
        ++matched;
        if (std::abs(where.x - start.x) + std::abs(where.y - start.y) > 60) ++moved_matches;
        return moved_matches >= 5;
      },
      90s);
  EXPECT_GE(moved_matches, 5) << matched << " of " << looks << " looks matched";
}

INSTANTIATE_TEST_SUITE_P(Compositors, CompositeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Composited" : "Plain");
                         });

}  // namespace
