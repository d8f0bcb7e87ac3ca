// The cat's window as the X server and a window manager see it.
#include <algorithm>
#include <ostream>

#include "desktop_fixture.h"

namespace {

// One desktop to run every test on: `mode` goes into the program's settings, the two flags into
// StartDesktop. The name ends up in the test's name and in failure messages.
struct WindowCase {
  const char* name;
  int mode;
  bool window_manager;
  bool compositor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase; without it a failure would print the struct's raw bytes.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class CatWindowTest : public DesktopTest, public testing::WithParamInterface<WindowCase> {};

bool Has(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A window that is not in the list gets order.size(), one past the last valid index, never -1.
int IndexOf(const std::vector<XId>& order, XId window) {
  return static_cast<int>(std::find(order.begin(), order.end(), window) - order.begin());
}

// A cat that stands still (the test build's still cat) at its start position.
TEST_P(CatWindowTest, AppearsUndecoratedInsideTheMarginsWhereTheProgramPutsIt) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({c.window_manager, c.compositor}));
  WatchMaps(desktop);
  // After the mode come the margins: top, left, bottom, right. All four differ, so two of them
  // swapped would show. On a 1024 by 768 screen they leave the 50-pixel cat x from 300 to 724
  // (1024 - 250 - 50) and y from 200 to 568 (768 - 150 - 50).
  TazuSettings settings{c.mode, 200, 300, 150, 250, kSlowestTimer};
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, settings, StillCatEnvironment()));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const ScreenRect rect = WindowRect(desktop, cat);
  EXPECT_EQ(rect.width, 50);
  EXPECT_EQ(rect.height, 50);
  EXPECT_TRUE(InsideLimits(rect, settings)) << rect.x << "," << rect.y;
  EXPECT_EQ(BorderWidth(desktop, cat), 0);
  EXPECT_EQ(TextProperty(desktop, cat, "_NET_WM_NAME"), "Tazu");
  const XId top = TopLevelOf(desktop, cat);
  EXPECT_EQ(WindowRect(desktop, top), rect) << "a frame of the manager shows around the cat";
  // A property that is absent gives no values and passes too: without a window manager nobody need
  // set it.
  for (long extent : Cardinals(desktop, cat, "_NET_FRAME_EXTENTS")) EXPECT_EQ(extent, 0);
  const std::vector<std::string> state = AtomNames(desktop, cat, "_NET_WM_STATE");
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_PAGER"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_ABOVE"));
  // Its class icon (resource 101), decoded again for the window: every
  // size of it (wine gives the window manager its large one alone).
  const int shown = IconImagesShown(Cardinals(desktop, cat, "_NET_WM_ICON"), 101);
  if (UnderWine()) {
    EXPECT_GE(shown, 1);
  } else {
    EXPECT_EQ(shown, IconImageCount(101));
  }
  // The position holds: no placement by the manager, then or later.
  WaitUntil([] { return false; }, 500ms);
  // Compared with the place read when the cat first appeared, so a late move by the manager fails
  // here.
  EXPECT_EQ(WindowRect(desktop, cat), rect);
}

TEST_P(CatWindowTest, StaysAboveANormalWindowRaisedLater) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({c.window_manager, c.compositor}));
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {c.mode, 0, 0, 0, 0, kSlowestTimer}, StillCatEnvironment()));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const ScreenRect rect = WindowRect(desktop, cat);
  // Starts 20 pixels up and left of the cat and reaches 50 past its far edges, so it would cover
  // the cat whole if it came out on top.
  const XId plain = CreatePlainWindow(desktop, {rect.x - 20, rect.y - 20, 120, 120}, 0x336699);
  // A manager may have put the window in a frame, and then it is the frame that is stacked among
  // the top-level windows.
  RaiseWindow(desktop, TopLevelOf(desktop, plain));
  // Polled, since a manager restacks in its own time. A higher index means nearer the top.
  const bool above = WaitUntil(
      [&] {
        std::vector<XId> order = StackingOrder(desktop);
        return IndexOf(order, TopLevelOf(desktop, cat)) >
               IndexOf(order, TopLevelOf(desktop, plain));
      },
      3s);
  EXPECT_TRUE(above);
}

// The user's window keeps the keyboard while the cat appears and walks.
TEST_P(CatWindowTest, NeverTakesTheFocus) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({c.window_manager, c.compositor}));
  const XId user = CreatePlainWindow(desktop, {10, 10, 300, 200}, 0x808080);
  // The focus is asked for anew on each try: X refuses it to a window that is not viewable yet, as
  // a newly made one may be.
  ASSERT_TRUE(WaitUntil(
      [&] {
        FocusWindow(desktop, user);
        return FocusedWindow(desktop) == user;
      },
      3s));
  TazuRun run;
  // From this seed the built-in cat sets off on its second tick (tazu-lab
  // simulate --seed 1 --screen 1024 768 --margins 300 420 300 420).
  ASSERT_TRUE(run.Start(desktop, {c.mode, 300, 420, 300, 420, 10}, {"TAZU_SEED=1"}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const ScreenRect first = WindowRect(desktop, cat);
  // Without a real move the focus check below would say nothing about a walking cat.
  EXPECT_TRUE(WaitUntil([&] { return !(WindowRect(desktop, cat) == first); }, 10s))
      << "the cat does not move";
  WaitUntil([] { return false; }, 300ms);
  const XId focused = FocusedWindow(desktop);
  EXPECT_EQ(focused, user) << "focus on \"" << TextProperty(desktop, focused, "WM_NAME") << "\" "
                           << WindowRect(desktop, focused).width << "x"
                           << WindowRect(desktop, focused).height;
}

// Wherever the cat stands, the screen never shows its cyan background.
TEST_P(CatWindowTest, ScreenNeverShowsCyan) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({c.window_manager, c.compositor}));
  // Painted before the program starts, because mode 0 reads the screen under the cat's place.
  PaintRootPattern(desktop);
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {c.mode, 0, 0, 0, 0, kSlowestTimer}, StillCatEnvironment()));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  // The first frame is painted right after the window is shown.
  WaitUntil([] { return false; }, 300ms);
  const ScreenRect rect = WindowRect(desktop, cat);
  const Pixels screen = GrabScreen(desktop, rect);
  // 50 by 50 pixels. An empty grab would hold no cyan and pass the next check for nothing.
  ASSERT_EQ(screen.rgb.size(), 2500u);
  const size_t cyan = static_cast<size_t>(std::count(screen.rgb.begin(), screen.rgb.end(), kCyan));
  EXPECT_EQ(cyan, 0u);
  // Some black is allowed, up to 1249 pixels.
  const size_t black = static_cast<size_t>(std::count(screen.rgb.begin(), screen.rgb.end(), 0u));
  EXPECT_LT(black, 2500u / 2) << "a black box instead of the cat";
}

// The three modes, each on a bare server, under a manager, and under a manager with a compositor.
INSTANTIATE_TEST_SUITE_P(Desktops, CatWindowTest,
                         testing::Values(WindowCase{"CompositeBare", 0, false, false},
                                         WindowCase{"RegionCacheBare", 1, false, false},
                                         WindowCase{"RegionOnDemandBare", 2, false, false},
                                         WindowCase{"CompositeManaged", 0, true, false},
                                         WindowCase{"RegionCacheManaged", 1, true, false},
                                         WindowCase{"RegionOnDemandManaged", 2, true, false},
                                         WindowCase{"CompositeComposited", 0, true, true},
                                         WindowCase{"RegionCacheComposited", 1, true, true},
                                         WindowCase{"RegionOnDemandComposited", 2, true, true}),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                           // GoogleTest takes only letters, digits and underscores here, and each
                           // name must be unique.
                           return std::string(info.param.name);
                         });

}  // namespace
