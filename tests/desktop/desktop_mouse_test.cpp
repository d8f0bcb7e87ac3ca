// Dragging the cat and its pop-up menu, with the pointer and the keyboard.
#include <ostream>

#include "desktop_fixture.h"

namespace {

class MouseTest : public CatOnDesktopTest {
 protected:
  // Presses the left button on the (still) cat; true once the cat follows
  // the pointer.
  bool GrabCat(ScreenPoint& grabbed) {
    std::optional<ScreenPoint> point = OpaquePoint(cat);
    if (!point) return false;
    MovePointer(desktop, point->x, point->y);
    PressButton(desktop, 1);
    const ScreenRect before = WindowRect(desktop, cat);
    MovePointer(desktop, point->x + 10, point->y + 5);
    grabbed = {point->x + 10, point->y + 5};
    return WaitUntil(
        [&] {
          ScreenRect now = WindowRect(desktop, cat);
          return now.x == point->x + 10 - (point->x - before.x) &&
                 now.y == point->y + 5 - (point->y - before.y);
        },
        3s);
  }
  std::optional<XId> WaitForMenu(std::chrono::milliseconds timeout = 5s) {
    XId menu = 0;
    WaitUntil(
        [&] {
          std::vector<XId> popups = FindPopupWindows(desktop);
          menu = popups.empty() ? 0 : popups.front();
          return menu != 0;
        },
        timeout);
    if (menu == 0) return std::nullopt;
    return menu;
  }
  // Clicks on the cat for its menu; `at` is the point clicked.
  std::optional<XId> OpenMenu(int button, int clicks, ScreenPoint& at) {
    const std::optional<ScreenPoint> point = ClickCat(cat, button, clicks);
    if (!point) return std::nullopt;
    at = *point;
    return WaitForMenu();
  }
  bool MenuClosed() {
    return WaitUntil([&] { return FindPopupWindows(desktop).empty(); }, 5s);
  }
};

TEST_F(MouseTest, ADragMovesTheCatWithThePointerAndStopsAtTheLimits) {
  const TazuSettings settings{1, 100, 100, 100, 100, 200};
  ASSERT_NO_FATAL_FAILURE(StartCat(settings));
  std::optional<ScreenPoint> over = OpaquePoint(cat);
  ASSERT_TRUE(over);
  ASSERT_TRUE(MovePointer(desktop, over->x, over->y));
  EXPECT_TRUE(WaitUntil([&] { return LooksLikeCursor(CurrentCursor(desktop), 108); }, 3s))
      << "the cat's own cursor does not show over it";
  const CursorLook before = CurrentCursor(desktop);
  ScreenPoint at;
  ASSERT_TRUE(GrabCat(at));
  const ScreenRect held = WindowRect(desktop, cat);
  const int hot_x = at.x - held.x;
  const int hot_y = at.y - held.y;
  const CursorLook dragging = CurrentCursor(desktop);
  EXPECT_NE(dragging.argb, before.argb) << "the drag cursor does not show";
  EXPECT_TRUE(LooksLikeCursor(dragging, 109)) << "the cursor held is not the paw";
  EXPECT_EQ(dragging.hot_x, 15);
  EXPECT_EQ(dragging.hot_y, 15);
  // With the pointer held still the cat stays put, though its timer runs.
  ASSERT_TRUE(MovePointer(desktop, at.x - 40, at.y + 30));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return WindowRect(desktop, cat) == ScreenRect{at.x - 40 - hot_x, at.y + 30 - hot_y, 50, 50};
      },
      3s));
  ASSERT_TRUE(MovePointer(desktop, kScreenWidth - 1, kScreenHeight - 1));
  const ScreenRect corner{kScreenWidth - 50 - settings.right, kScreenHeight - 50 - settings.bottom,
                          50, 50};
  EXPECT_TRUE(WaitUntil([&] { return WindowRect(desktop, cat) == corner; }, 3s));
  ASSERT_TRUE(MovePointer(desktop, 0, 0));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return WindowRect(desktop, cat) == ScreenRect{settings.left, settings.top, 50, 50};
      },
      3s));
  ASSERT_TRUE(MovePointer(desktop, 500, 400));
  ASSERT_TRUE(ReleaseButton(desktop, 1));
  const ScreenRect dropped = WindowRect(desktop, cat);
  EXPECT_TRUE(WaitUntil([&] { return CurrentCursor(desktop).argb != dragging.argb; }, 3s));
  // Let go, it lives on: its timer, no longer the pointer, moves or animates
  // it (a cat put down may sit for a while first).
  const std::vector<uint32_t> look = GrabWindow(desktop, cat).rgb;
  EXPECT_TRUE(WaitUntil(
      [&] {
        return !(WindowRect(desktop, cat) == dropped) || GrabWindow(desktop, cat).rgb != look;
      },
      30s));
  EXPECT_TRUE(InsideLimits(WindowRect(desktop, cat), settings));
}

// The program may hear of a second motion before the server has moved the
// cat for the first, and the server reports that motion against the
// window's old place; the cat must still end under the pointer, not beyond
// it. The tests hold the server between the motions, so each move the
// program asks for waits while the pointer goes on.
TEST_F(MouseTest, ADragKeepsTheCatUnderThePointerWhenMotionsOvertakeItsMoves) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, kSlowestTimer}));
  ScreenPoint at;
  ASSERT_TRUE(GrabCat(at));
  const ScreenRect held = WindowRect(desktop, cat);
  const int hot_x = at.x - held.x, hot_y = at.y - held.y;
  const auto under = [&](int x, int y) {
    return WaitUntil(
        [&] {
          return WindowRect(desktop, cat) == ScreenRect{x - hot_x, y - hot_y, 50, 50};
        },
        3s);
  };
  ASSERT_TRUE(MovePointer(desktop, 400, 300));
  ASSERT_TRUE(under(400, 300));
  GrabServer(desktop);
  for (int step = 1; step <= 3; ++step) {
    ASSERT_TRUE(FakePointerMotion(desktop, 400 + 20 * step, 300 + 10 * step));
    WaitUntil([] { return false; }, 200ms);  // the program hears of it meanwhile
  }
  UngrabServer(desktop);
  EXPECT_TRUE(under(460, 330)) << "held at " << WindowRect(desktop, cat).x << ","
                               << WindowRect(desktop, cat).y;
  ReleaseButton(desktop, 1);
}

struct MenuOpening {
  const char* name;
  int button;
  int clicks;
};

void PrintTo(const MenuOpening& c, std::ostream* out) { *out << c.name; }

class MenuTest : public MouseTest, public testing::WithParamInterface<MenuOpening> {};

TEST_P(MenuTest, OpensAtThePointerAndContinueClosesIt) {
  // Margins keep the cat away from the right and bottom edges, where a menu
  // opening at the pointer would not fit and is moved back onto the screen.
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 300, 300, kSlowestTimer}));
  ScreenPoint point;
  const std::optional<XId> menu = OpenMenu(GetParam().button, GetParam().clicks, point);
  ASSERT_TRUE(menu) << "no menu";
  const ScreenRect rect = WindowRect(desktop, *menu);
  EXPECT_EQ(rect.x, point.x);
  EXPECT_EQ(rect.y, point.y);
  ASSERT_TRUE(PressKey(desktop, "c"));
  EXPECT_TRUE(MenuClosed());
  EXPECT_FALSE(run.Ended(500ms)) << "Continue ended the program";
  EXPECT_TRUE(IsShown(desktop, cat));
}

INSTANTIATE_TEST_SUITE_P(Openings, MenuTest,
                         testing::Values(MenuOpening{"RightClick", 3, 1},
                                         MenuOpening{"LeftDoubleClick", 1, 2}),
                         [](const testing::TestParamInfo<MenuOpening>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MouseTest, TheCatKeepsMovingWhileTheMenuIsOpen) {
  still_cat = false;
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 300, 420, 300, 420, 20}));
  ScreenPoint point;
  const std::optional<XId> menu = OpenMenu(3, 1, point);
  ASSERT_TRUE(menu);
  // Also on a cat that walks on, the menu opens at the pointer, not off it
  // by a step the cat was taking.
  const ScreenRect placed = WindowRect(desktop, *menu);
  EXPECT_EQ(placed.x, point.x);
  EXPECT_EQ(placed.y, point.y);
  const ScreenRect opened = WindowRect(desktop, cat);
  std::vector<uint32_t> look = GrabWindow(desktop, cat).rgb;
  EXPECT_TRUE(WaitUntil(
      [&] { return !(WindowRect(desktop, cat) == opened) || GrabWindow(desktop, cat).rgb != look; },
      30s));
  EXPECT_FALSE(FindPopupWindows(desktop).empty()) << "the menu closed by itself";
  PressKey(desktop, "Escape");
  EXPECT_TRUE(MenuClosed());
}

TEST_F(MouseTest, ExitEndsTheProgramWithZero) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, kSlowestTimer}));
  ScreenPoint point;
  ASSERT_TRUE(OpenMenu(3, 1, point));
  ASSERT_TRUE(PressKey(desktop, "e"));
  ASSERT_TRUE(run.Ended(5s));
  EXPECT_EQ(run.process.exit_code, 0);
  EXPECT_TRUE(WaitDestroyed(cat));
}

}  // namespace
