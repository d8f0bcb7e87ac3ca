// Under a window manager that refuses every move (the tests' own, as
// weston's refuses the cat's), the program still knows where its cat is,
// and once the refusal is plain it shows the cat unmanaged, where it walks
// and is dragged as anywhere else and keeps itself on top.
#include <algorithm>
#include <set>

#include "desktop_fixture.h"

namespace {

// With the manager framing each window it shows (as weston's does), or not.
class RefusedMovesTest : public DesktopTest, public testing::WithParamInterface<bool> {
 protected:
  TazuRun run;

  bool Start(const TazuSettings& settings, const std::vector<std::string>& environment) {
    DesktopOptions options;
    options.refusing_manager = true;
    options.refusing_manager_frames = GetParam();
    return StartDesktop(options) && run.Start(desktop, settings, environment) && WaitForCat() != 0;
  }
  // The cat is looked for anew each time: shown unmanaged, it has a window
  // of its own.
  ScreenRect CatRect() {
    const XId cat = FindCatWindow(desktop);
    return cat != 0 ? WindowRect(desktop, cat) : ScreenRect{};
  }
  bool CatUnmanaged() {
    const XId cat = FindCatWindow(desktop);
    const std::vector<XId> unmanaged = FindPopupWindows(desktop);
    return cat != 0 && std::find(unmanaged.begin(), unmanaged.end(), cat) != unmanaged.end();
  }
  // Drags the still cat to (x, y): the first moves are refused, and the cat
  // follows the pointer once it is unmanaged. `under` is where it is then.
  void DragCatTo(int x, int y, ScreenRect& under) {
    const ScreenRect before = CatRect();
    const std::optional<ScreenPoint> point = OpaquePoint(FindCatWindow(desktop));
    ASSERT_TRUE(point);
    const int hot_x = point->x - before.x, hot_y = point->y - before.y;
    ASSERT_TRUE(MovePointer(desktop, point->x, point->y));
    ASSERT_TRUE(PressButton(desktop, 1));
    for (int step = 1; step <= 10; ++step) {
      ASSERT_TRUE(MovePointer(desktop, point->x + 20 * step, point->y + 15 * step));
      WaitUntil([] { return false; }, 50ms);
    }
    ASSERT_TRUE(MovePointer(desktop, x, y));
    under = {x - hot_x, y - hot_y, 50, 50};
    EXPECT_TRUE(WaitUntil([&] { return CatRect() == under; }, 3s))
        << "held at " << CatRect().x << "," << CatRect().y;
    ASSERT_TRUE(ReleaseButton(desktop, 1));
  }
  // The pop-up menu: the unmanaged window that is not the cat.
  XId Menu() {
    for (XId window : FindPopupWindows(desktop)) {
      if (window != FindCatWindow(desktop)) return window;
    }
    return 0;
  }
};

TEST_P(RefusedMovesTest, TheCatWalksUnmanagedAndStaysAboveOtherWindows) {
  const TazuSettings settings{1, 120, 200, 180, 260, 10};
  ASSERT_TRUE(Start(settings, {"TAZU_SEED=1"})) << run.Output();
  std::set<std::pair<int, int>> places;
  // A resting cat may sit for a while first (see the motion test).
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  while (std::chrono::steady_clock::now() < deadline && places.size() < 6) {
    const ScreenRect rect = CatRect();
    if (rect.width == 50) places.insert({rect.x, rect.y});
  }
  EXPECT_GE(places.size(), 6u) << "the cat hardly moves";
  EXPECT_TRUE(CatUnmanaged());
  EXPECT_TRUE(InsideLimits(CatRect(), settings));
  const ScreenRect rect = CatRect();
  const XId plain = CreatePlainWindow(desktop, {rect.x - 100, rect.y - 100, 250, 250}, 0x336699);
  RaiseWindow(desktop, plain);
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::vector<XId> order = StackingOrder(desktop);
        const auto plain_at = std::find(order.begin(), order.end(), TopLevelOf(desktop, plain));
        const auto cat_at = std::find(order.begin(), order.end(), FindCatWindow(desktop));
        return cat_at != order.end() && plain_at < cat_at;
      },
      3s))
      << "the cat stays under a window raised over it";
}

TEST_P(RefusedMovesTest, TheMenuOpensAtThePointerOnACatTheManagerKeepsElsewhere) {
  ASSERT_TRUE(Start({1, 0, 0, 300, 300, kSlowestTimer}, StillCatEnvironment())) << run.Output();
  const std::optional<ScreenPoint> point = ClickCat(FindCatWindow(desktop), 3);
  ASSERT_TRUE(point);
  ASSERT_TRUE(WaitUntil([&] { return Menu() != 0; }, 5s)) << "no menu";
  const ScreenRect menu = WindowRect(desktop, Menu());
  EXPECT_EQ(menu.x, point->x);
  EXPECT_EQ(menu.y, point->y);
  ASSERT_TRUE(PressKey(desktop, "c"));
  EXPECT_TRUE(WaitUntil([&] { return Menu() == 0; }, 5s));
}

TEST_P(RefusedMovesTest, ADragMovesTheCatThoughTheManagerRefused) {
  ASSERT_TRUE(Start({1, 0, 0, 0, 0, kSlowestTimer}, StillCatEnvironment())) << run.Output();
  ScreenRect under;
  ASSERT_NO_FATAL_FAILURE(DragCatTo(500, 400, under));
  EXPECT_TRUE(CatUnmanaged());
  WaitUntil([] { return false; }, 500ms);
  EXPECT_EQ(CatRect(), under) << "the still cat did not stay where it was put down";
}

// A manager sees no unmanaged window: a dialog is not made transient for
// one (weston's shell ends on that), but for the root, its whole group.
TEST_P(RefusedMovesTest, TheAboutDialogOfTheUnmanagedCatIsTransientForTheRoot) {
  ASSERT_TRUE(Start({1, 0, 0, 300, 300, kSlowestTimer}, StillCatEnvironment())) << run.Output();
  ScreenRect under;
  ASSERT_NO_FATAL_FAILURE(DragCatTo(300, 300, under));
  ASSERT_TRUE(CatUnmanaged());
  ASSERT_TRUE(ClickCat(FindCatWindow(desktop), 3));
  ASSERT_TRUE(WaitUntil([&] { return Menu() != 0; }, 5s)) << "no menu";
  ASSERT_TRUE(PressKey(desktop, "a"));
  XId about = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (XId window : FindWindowsTitled(desktop, "About Tazu Cat")) {
          if (IsShown(desktop, window)) about = window;
        }
        return about != 0;
      },
      5s));
  EXPECT_EQ(TransientFor(desktop, about), ScreenRoot(desktop));
  EXPECT_TRUE(IsShown(desktop, FindCatWindow(desktop)));
}

INSTANTIATE_TEST_SUITE_P(Managers, RefusedMovesTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Framing" : "Unframed");
                         });

}  // namespace
