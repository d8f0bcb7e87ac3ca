// The window's shape in the region modes, and what the Composite mode shows
// of the desktop behind the cat.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_fixture.h"

namespace {

struct ShapeCase {
  const char* name;
  int mode;
  bool compositor;
  int scale = 1;
  // TAZU_FAULTS=XFixesQueryVersion:1: a server that keeps no regions for
  // the program, which then sends each shape's rectangles every time.
  std::vector<std::string> environment = {};
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class RegionShapeTest : public DesktopTest, public testing::WithParamInterface<ShapeCase> {
 protected:
  void ExpectTheImagesOnShow();
};

// A narrow field makes the cat meet its margins and turn often, so both
// facings are seen. A look that falls between a new shape and its paint
// matches no image; the cat is watched until enough looks have matched.
// Its images come back (blinks, steps), so most shapes are ones the window
// took before.
void RegionShapeTest::ExpectTheImagesOnShow() {
  ASSERT_FALSE(CatImages().empty()) << "the program has no sheets";
  const ShapeCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({true, c.compositor}));
  TazuRun run;
  // A fast timer: a napping cat keeps one facing for minutes of its ticks.
  const std::string settings =
      SettingsText({c.mode, 300, 420, 300, 420, 10}) + "Scale=" + std::to_string(c.scale) + "\n";
  ASSERT_TRUE(run.StartWithFile(desktop, settings, c.environment));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  int matched = 0, mirrored = 0, normal = 0, looks = 0;
  WaitUntil(
      [&] {
        ++looks;
        const CatImage* image = MatchShapeSnapshot(TakeShapeSnapshot(desktop, cat), c.scale);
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

TEST_P(RegionShapeTest, ShapeIsExactlyTheOpaquePixelsOfTheImageOnShow) { ExpectTheImagesOnShow(); }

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

std::string CaseName(const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; }

const std::vector<std::string> kNoServerRegions = {"TAZU_FAULTS=XFixesQueryVersion:1"};

INSTANTIATE_TEST_SUITE_P(
    Modes, RegionShapeTest,
    testing::Values(ShapeCase{"RegionCache", 1, false}, ShapeCase{"RegionOnDemand", 2, false},
                    ShapeCase{"RegionCacheComposited", 1, true},
                    ShapeCase{"RegionOnDemandComposited", 2, true},
                    ShapeCase{"RegionCacheAsRectangles", 1, false, 1, kNoServerRegions},
                    ShapeCase{"RegionOnDemandCompositedAsRectangles", 2, true, 1,
                              kNoServerRegions}),
    CaseName);

// A suite of its own: the click test aims at pixels of the frame at scale 1.
class ScaledShapeTest : public RegionShapeTest {};

TEST_P(ScaledShapeTest, ShapeIsExactlyTheOpaquePixelsOfTheImageEnlarged) {
  ExpectTheImagesOnShow();
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaledShapeTest,
                         testing::Values(ShapeCase{"RegionCacheAtScale2", 1, false, 2},
                                         ShapeCase{"RegionOnDemandCompositedAtScale2", 2, true, 2}),
                         CaseName);

// The Composite mode on a plain server copies the screen behind its square
// window; where a compositing manager runs (with its shadows or without),
// the window has alpha and the image's own shape instead, and the desktop
// shows through wherever the cat is not.
struct CompositeCase {
  const char* name;
  bool compositor;
  bool shadows;
};

void PrintTo(const CompositeCase& c, std::ostream* out) { *out << c.name; }

class CompositeTest : public DesktopTest, public testing::WithParamInterface<CompositeCase> {};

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

// The wallpaper's pixel as shown: itself, or, under a compositor's shadow,
// each channel darkened by at most its opacity (xcompmgr's is 0.75). A box
// of black, or a pixel left from a cat, is neither.
bool ShowsWallpaper(uint32_t shown, uint32_t wallpaper, bool shadows) {
  if (!shadows) return shown == wallpaper;
  for (int shift : {0, 8, 16}) {
    const int s = static_cast<int>(shown >> shift & 0xFF);
    const int w = static_cast<int>(wallpaper >> shift & 0xFF);
    if (s > w + 1 || (s + 2) * 4 < w) return false;
  }
  return true;
}

// The screen over the cat's square shows an image exactly where its shape
// is, and the wallpaper everywhere else: no box, nothing left from an
// earlier place or image (a shadow the compositor draws moves with it). Only a plain read of the
// root shows what the compositor drew: xwd, reading each visual's windows apart, does not.
bool ShowsTheWallpaperAroundTheCat(DesktopSession& desktop, XId cat, const Pixels& wallpaper,
                                   bool shadows, ScreenRect& where) {
  GrabServer(desktop);
  where = WindowRect(desktop, cat);
  const std::vector<uint8_t> shape = ShapePixels(ShapeRectangles(desktop, cat, false));
  const Pixels screen = GrabScreen(desktop, where);
  UngrabServer(desktop);
  if (screen.rgb.size() != 2500u) return false;
  for (const CatImage& image : CatImages()) {
    if (image.opaque != shape) continue;
    bool same = true;
    for (int i = 0; i < 2500 && same; ++i) {
      const size_t at = static_cast<size_t>(i);
      const uint32_t behind = wallpaper.At(where.x + i % kFrame, where.y + i / kFrame);
      same = shape[at] ? screen.rgb[at] == image.rgb[at]
                       : ShowsWallpaper(screen.rgb[at], behind, shadows);
    }
    if (same) return true;
  }
  return false;
}

// A fast timer and a seed whose cat walks at once: the looks that count
// are of the cat right at many places, each seen where the manager put it
// (not where the window was before it was placed).
TEST_P(CompositeTest, ShowsTheDesktopBehindTheCatAfterItsMoves) {
  ASSERT_FALSE(CatImages().empty()) << "the program has no sheets";
  const CompositeCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({true, c.compositor, c.shadows}));
  Pixels wallpaper;
  if (c.compositor) {
    ASSERT_TRUE(SetTiledWallpaper(desktop));
    wallpaper = Wallpaper(desktop);
    ASSERT_EQ(wallpaper.width, kScreenWidth);
  } else {
    PaintRootPattern(desktop);
  }
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {0, 100, 100, 100, 100, 10}, {"TAZU_SEED=3"}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  EXPECT_EQ(WindowDepth(desktop, cat), c.compositor ? 32 : 24);
  if (!c.compositor) {
    EXPECT_EQ(ShapeRectangles(desktop, cat, false), (std::vector<ScreenRect>{{0, 0, 50, 50}}));
  }
  std::vector<ScreenRect> places;
  int looks = 0;
  WaitUntil(
      [&] {
        ++looks;
        ScreenRect where;
        if (c.compositor ? !ShowsTheWallpaperAroundTheCat(desktop, cat, wallpaper, c.shadows, where)
                         : !ShowsTheDesktopThroughTheCyan(desktop, cat, where)) {
          return false;
        }
        if (std::find(places.begin(), places.end(), where) == places.end()) places.push_back(where);
        return places.size() >= 8 && looks >= 150;
      },
      90s);
  EXPECT_GE(places.size(), 8u) << "the cat was seen right at too few places in " << looks
                               << " looks";
}

INSTANTIATE_TEST_SUITE_P(Compositors, CompositeTest,
                         testing::Values(CompositeCase{"Plain", false, false},
                                         CompositeCase{"Composited", true, false},
                                         CompositeCase{"CompositedWithShadows", true, true}),
                         [](const testing::TestParamInfo<CompositeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
