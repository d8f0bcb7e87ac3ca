// The cat lives on one monitor's work area: it keeps off the panels, stays
// on the monitor it was carried onto, and comes back on the screen when the
// monitors or the resolution change while it runs.
#include <cstdint>
#include <ostream>
#include <set>

#include "desktop_fixture.h"

namespace {

bool Inside(const ScreenRect& cat, const ScreenRect& area) {
  return cat.x >= area.x && cat.y >= area.y && cat.x + cat.width <= area.x + area.width &&
         cat.y + cat.height <= area.y + area.height;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Text(const ScreenRect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
         "+" + std::to_string(r.y);
}

// What the manager published as the desktop's work area.
ScreenRect PublishedWorkArea(DesktopSession& desktop) {
  const std::vector<long> area = Cardinals(desktop, RootOf(desktop), "_NET_WORKAREA");
  if (area.size() < 4) return {};
  return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
          static_cast<int>(area[3])};
}

// Watches a walking cat for `duration`, or until it has taken `enough`
// places: every place it takes is inside `area` and off `avoid`. The
// number of places seen.
size_t WatchCatInside(DesktopSession& desktop, XId cat, const ScreenRect& area,
                      std::chrono::milliseconds duration, size_t enough = SIZE_MAX,
                      const ScreenRect& avoid = {}) {
  std::set<std::pair<int, int>> places;
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < deadline && places.size() < enough) {
    const ScreenRect rect = WindowRect(desktop, cat);
    EXPECT_TRUE(Inside(rect, area)) << "the cat at " << Text(rect) << " leaves " << Text(area);
    EXPECT_FALSE(Overlap(rect, avoid)) << "the cat at " << Text(rect) << " is over " << Text(avoid);
    if (!Inside(rect, area) || Overlap(rect, avoid)) break;
    places.insert({rect.x, rect.y});
  }
  return places.size();
}

struct PanelCase {
  const char* name;
  ScreenRect panel;
  std::vector<long> strut;
  ScreenRect work;
  // Margins that leave the cat a narrow band beside the panel, so that it
  // meets the panel's edge often.
  TazuSettings settings;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class PanelTest : public DesktopTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, TheWalkingCatNeverCoversThePanel) {
  const PanelCase& c = GetParam();
  ASSERT_TRUE(StartDesktop({true, false}));
  const XId panel = CreatePanel(desktop, c.panel, c.strut);
  ASSERT_TRUE(WaitUntil([&] { return PublishedWorkArea(desktop) == c.work; }, 5s))
      << "the manager publishes " << Text(PublishedWorkArea(desktop));
  const ScreenRect panel_rect = WindowRect(desktop, panel);
  ASSERT_EQ(Text(panel_rect), Text(c.panel)) << "the manager moved the panel";
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, c.settings, {"TAZU_SEED=1"}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  EXPECT_GE(WatchCatInside(desktop, cat, c.work, 10s, SIZE_MAX, panel_rect), 4u)
      << "the cat hardly moves";
  EXPECT_FALSE(HasExited(run.process));
}

INSTANTIATE_TEST_SUITE_P(Edges, PanelTest,
                         testing::Values(PanelCase{"Bottom",
                                                   {0, 728, 1024, 40},
                                                   {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1023},
                                                   {0, 0, 1024, 728},
                                                   {1, 600, 0, 0, 0, 10}},
                                         PanelCase{"Top",
                                                   {0, 0, 1024, 30},
                                                   {0, 0, 30, 0, 0, 0, 0, 0, 0, 1023, 0, 0},
                                                   {0, 30, 1024, 738},
                                                   {1, 0, 0, 600, 0, 10}},
                                         PanelCase{"Side",
                                                   {0, 0, 60, 768},
                                                   {60, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0},
                                                   {60, 0, 964, 768},
                                                   {1, 0, 0, 0, 850, 10}}),
                         [](const testing::TestParamInfo<PanelCase>& info) {
                           return std::string(info.param.name);
                         });

// The still cat stands in a band 600 to 718 from the top (from its seed, at
// 659); a 100-pixel panel coming at the foot leaves it 600 to 618: the cat
// comes up onto the new edge at once, straight up.
TEST_F(CatOnDesktopTest, APanelComingWhileItRunsBringsTheCatAboveIt) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 600, 0, 0, 0, kSlowestTimer}));
  const ScreenRect before = WindowRect(desktop, cat);
  ASSERT_GT(before.y, 618) << "the still cat starts where the panel leaves it room";
  const XId panel =
      CreatePanel(desktop, {0, 668, 1024, 100}, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 1023});
  ASSERT_TRUE(WaitUntil([&] { return PublishedWorkArea(desktop).height == 668; }, 5s));
  const ScreenRect expected{before.x, 618, 50, 50};
  EXPECT_TRUE(WaitUntil([&] { return WindowRect(desktop, cat) == expected; }, 3s))
      << "from " << Text(before) << " the cat went to " << Text(WindowRect(desktop, cat));
  EXPECT_FALSE(Overlap(WindowRect(desktop, cat), WindowRect(desktop, panel)));
}

// Xorg with the dummy driver, its 1920 by 1440 screen split into the monitors
// a user might have: a large primary and a smaller one at its top right,
// with no monitor below that one. The pointer can go everywhere on the
// screen (the dummy's one output shows all of it), into the dead areas too.
class MonitorsTest : public CatOnDesktopTest {
 protected:
  static constexpr ScreenRect kLeft{0, 0, 1280, 1024};
  static constexpr ScreenRect kRight{1280, 0, 640, 480};

  // The desktop with its two monitors, with openbox when asked.
  void StartXorgDesktop(bool window_manager = false) {
    const std::string problem =
        desktop.Start({.window_manager = window_manager, .xorg_dummy = true});
    if (problem == kNoXorgDummy) GTEST_SKIP() << problem << " (it needs root and the dummy driver)";
    ASSERT_EQ(problem, "");
    ASSERT_TRUE(desktop.Xrandr({"--setmonitor", "left", "1280/338x1024/270+0+0", "DUMMY0"}));
    ASSERT_TRUE(desktop.Xrandr({"--setmonitor", "right", "640/169x480/127+1280+0", "none"}));
  }
  void StartCatThere(const TazuSettings& settings) {
    ASSERT_TRUE(run.Start(desktop, settings, CatEnvironment()));
    cat = WaitForCat();
    ASSERT_NE(cat, 0u) << run.Output();
  }
  void StartOnXorg(const TazuSettings& settings) {
    ASSERT_NO_FATAL_FAILURE(StartXorgDesktop());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(StartCatThere(settings));
  }
  // Picks the cat up (a walking one too: the server is held from the look
  // to the press); the point in its frame where it is held, or none.
  std::optional<ScreenPoint> HoldCat(ScreenPoint& pointer) {
    GrabServer(desktop);
    const std::optional<ScreenPoint> point = OpaquePoint(cat);
    const ScreenRect start = WindowRect(desktop, cat);
    if (point) {
      FakePointerMotion(desktop, point->x, point->y);
      FakeButton(desktop, 1, true);
    }
    UngrabServer(desktop);
    if (!point) return std::nullopt;
    pointer = *point;
    return ScreenPoint{point->x - start.x, point->y - start.y};
  }
  // Moves the held cat's pointer from `from` to (x, y) in steps, as a hand
  // would.
  void MoveInSteps(ScreenPoint from, int x, int y) {
    for (int step = 1; step <= 8; ++step) {
      MovePointer(desktop, from.x + (x - from.x) * step / 8, from.y + (y - from.y) * step / 8);
    }
  }
  // Carries the cat to (x, y) and lets it go there; true when it followed
  // the pointer.
  bool CarryTo(int x, int y) {
    ScreenPoint pointer;
    const std::optional<ScreenPoint> hot = HoldCat(pointer);
    if (!hot) return false;
    MoveInSteps(pointer, x, y);
    const bool followed = WaitUntil(
        [&] {
          return WindowRect(desktop, cat) == ScreenRect{x - hot->x, y - hot->y, 50, 50};
        },
        3s);
    ReleaseButton(desktop, 1);
    return followed;
  }
  // Carries the cat straight down until the pointer is on row `pointer_y`,
  // and lets it go; true when its top came to `expected_y`.
  bool CarryDown(int pointer_y, int expected_y) {
    ScreenPoint pointer;
    if (!HoldCat(pointer)) return false;
    MoveInSteps(pointer, pointer.x, pointer_y);
    const bool came = WaitUntil([&] { return WindowRect(desktop, cat).y == expected_y; }, 3s);
    ReleaseButton(desktop, 1);
    return came;
  }
};

// Put down on the small monitor, the cat walks there and nowhere else. The
// screen cut to the primary's mode takes that monitor away (a monitor set
// or deleted by hand alone is told to no client): the primary takes the cat
// in at once.
TEST_F(MonitorsTest, ACatCarriedOntoAnotherMonitorLivesThereUntilItGoes) {
  still_cat = false;
  ASSERT_NO_FATAL_FAILURE(StartOnXorg({1, 0, 0, 0, 0, 10}));
  if (IsSkipped()) return;
  EXPECT_TRUE(Inside(WindowRect(desktop, cat), kLeft)) << "it starts off the primary monitor";
  ASSERT_TRUE(CarryTo(1600, 200)) << "the cat stays at " << Text(WindowRect(desktop, cat));
  EXPECT_GE(WatchCatInside(desktop, cat, kRight, 30s, 6), 4u) << "the cat hardly moves";
  ASSERT_TRUE(desktop.Xrandr({"--output", "DUMMY0", "--mode", "1280x1024"}));
  EXPECT_TRUE(WaitUntil([&] { return Inside(WindowRect(desktop, cat), kLeft); }, 1s))
      << "the cat stays at " << Text(WindowRect(desktop, cat));
  WatchCatInside(desktop, cat, kLeft, 3s);
}

// Carried into the dead area below the small monitor, the cat stays on the
// monitor nearest the pointer, at its foot.
TEST_F(MonitorsTest, ACatCarriedWhereNoMonitorIsStaysOnTheNearest) {
  ASSERT_NO_FATAL_FAILURE(StartOnXorg({1, 0, 0, 0, 0, kSlowestTimer}));
  if (IsSkipped()) return;
  ASSERT_TRUE(CarryTo(1500, 200));
  const ScreenRect held = WindowRect(desktop, cat);
  ScreenPoint pointer;
  const std::optional<ScreenPoint> hot = HoldCat(pointer);
  ASSERT_TRUE(hot);
  MoveInSteps(pointer, 1700, 700);
  const ScreenRect foot{1700 - hot->x, 480 - 50, 50, 50};
  EXPECT_TRUE(WaitUntil([&] { return WindowRect(desktop, cat) == foot; }, 3s))
      << "from " << Text(held) << " the cat went to " << Text(WindowRect(desktop, cat));
  ReleaseButton(desktop, 1);
}

// A panel at the foot of the small monitor, under openbox: its strut counts
// from the screen's foot, past the dead area, yet it takes nothing of the
// large monitor's foot.
TEST_F(MonitorsTest, APanelTakesItsPlaceOnItsOwnMonitorOnly) {
  ASSERT_NO_FATAL_FAILURE(StartXorgDesktop(true));
  if (IsSkipped()) return;
  CreatePanel(desktop, {1280, 450, 640, 30}, {0, 0, 0, 1440 - 450, 0, 0, 0, 0, 0, 0, 1280, 1919});
  ASSERT_TRUE(WaitUntil(
      [&] { return Cardinals(desktop, RootOf(desktop), "_NET_WORKAREA").size() >= 4; }, 5s));
  ASSERT_NO_FATAL_FAILURE(StartCatThere({1, 0, 0, 0, 0, kSlowestTimer}));
  EXPECT_TRUE(CarryDown(1023, 1024 - 50))
      << "on the large monitor the cat is at " << Text(WindowRect(desktop, cat));
  ASSERT_TRUE(CarryTo(1600, 200));
  EXPECT_TRUE(CarryDown(479, 450 - 50))
      << "on the small monitor the cat is at " << Text(WindowRect(desktop, cat));
}

// The screen made 800 by 600 under a cat far from its corner: at the next
// message the cat is back on the screen, and it stays there.
TEST_F(MonitorsTest, AResolutionChangeBringsTheCatBackOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartOnXorg({1, 0, 0, 0, 0, 150}));
  if (IsSkipped()) return;
  ASSERT_TRUE(CarryTo(1100, 900));
  ASSERT_TRUE(desktop.Xrandr({"--output", "DUMMY0", "--mode", "800x600"}));
  const ScreenRect screen{0, 0, 800, 600};
  EXPECT_TRUE(WaitUntil([&] { return Inside(WindowRect(desktop, cat), screen); }, 1s))
      << "the cat stays at " << Text(WindowRect(desktop, cat));
  WatchCatInside(desktop, cat, screen, 3s);
  EXPECT_FALSE(HasExited(run.process));
}

// Another program's window full screen on the small monitor, and active,
// leaves the cat on the large one shown; full screen on the cat's monitor
// it hides the still cat until it leaves full screen.
TEST_F(MonitorsTest, OnlyAFullScreenWindowOnTheCatsMonitorHidesIt) {
  if (UnderWine()) GTEST_SKIP() << "under wine only Windows programs take part in the foreground";
  ASSERT_NO_FATAL_FAILURE(StartXorgDesktop(true));
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(StartCatThere({1, 0, 0, 0, 0, kSlowestTimer}));
  const ScreenRect place = WindowRect(desktop, cat);
  ASSERT_TRUE(Inside(place, kLeft)) << "the cat starts at " << Text(place);
  const auto full_screen_on = [&](const ScreenRect& start, const ScreenRect& monitor) {
    const XId window = CreatePlainWindow(desktop, start, 0x446688);
    SetFullScreen(desktop, window, true);
    EXPECT_TRUE(WaitUntil([&] { return WindowRect(desktop, window) == monitor; }, 5s))
        << "the manager made it " << Text(WindowRect(desktop, window));
    ActivateWindow(desktop, window);
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow(desktop) == window; }, 5s));
    return window;
  };
  full_screen_on({1400, 100, 300, 200}, kRight);
  const auto until = std::chrono::steady_clock::now() + 1s;
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_TRUE(IsShown(desktop, cat)) << "the cat went for the other monitor's window";
    WaitUntil([] { return false; }, 50ms);
  }
  const XId video = full_screen_on({place.x >= 640 ? 100 : 800, 100, 300, 200}, kLeft);
  EXPECT_TRUE(WaitUntil([&] { return !IsShown(desktop, cat); }, 3s))
      << "the cat stays on show over the full-screen window";
  SetFullScreen(desktop, video, false);
  ASSERT_TRUE(WaitUntil([&] { return IsShown(desktop, cat); }, 3s)) << "the cat does not come back";
  EXPECT_EQ(WindowRect(desktop, cat), place);
  EXPECT_FALSE(HasExited(run.process));
}

}  // namespace
