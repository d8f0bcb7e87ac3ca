#include "shell/main_window.h"

#include <gtest/gtest.h>

#include "../render/test_sheets.h"
#include "base/shared_state.h"
#include "platform/fault/fault_injection.h"
#include "render/surfaces.h"
#include "script/script_loader.h"
#include "shell/home_area.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"
#include "window_stand_ins.h"

namespace {

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    SetStartupInputs();
    ASSERT_EQ(LoadScript(), 1);
    InstallTestSheets();
    ClearRecordedBoxes();
    ClearWindowCalls();
    main_window = FakeWindow(0);
    ASSERT_EQ(CreateSurfaces(main_window), 1);
  }
  void TearDown() override {
    DestroySurfaces();
    FreeScript();
    RemoveTestSheets();
    ClearWindowCalls();
    main_window = nullptr;
    dragging = 0;
    about_open = options_open = 0;
  }
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return MainWindowProc(main_window, message, wparam, lparam);
  }
};

TEST_F(MainWindowTest, ExitDestroysTheCatWindow) {
  EXPECT_EQ(Send(WM_COMMAND, 40004), 0);
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{main_window}));
}

// Being asked to close and the session's end do what "&Exit" does; a session
// end that was called off (WPARAM 0) leaves the cat.
TEST_F(MainWindowTest, CloseAndTheSessionsEndDestroyTheCatWindow) {
  EXPECT_EQ(Send(WM_ENDSESSION, FALSE), 0);
  EXPECT_TRUE(RecordedWindowCalls().destroyed.empty());
  EXPECT_EQ(Send(WM_ENDSESSION, TRUE), 0);
  EXPECT_EQ(Send(WM_CLOSE), 0);
  EXPECT_EQ(RecordedWindowCalls().destroyed, (std::vector<HWND>{main_window, main_window}));
  EXPECT_TRUE(RecordedWindowCalls().defaulted.empty());
}

// "&Continue", "&Option", "&About Tazu Cat" (their dialogs come later) and
// unknown commands leave everything as it is.
TEST_F(MainWindowTest, OtherCommandsDestroyNothing) {
  for (WPARAM command : {40006, 40005, 40007, 40005, 12345})
    EXPECT_EQ(Send(WM_COMMAND, command), 0);
  EXPECT_TRUE(RecordedWindowCalls().destroyed.empty());
  EXPECT_TRUE(RecordedWindowCalls().defaulted.empty());
}

TEST_F(MainWindowTest, DestroyStopsTheTimerReleasesTheSurfacesAndQuitsWithZero) {
  EXPECT_EQ(Send(WM_DESTROY), 0);
  ASSERT_EQ(RecordedWindowCalls().killed_timers.size(), 1u);
  EXPECT_EQ(RecordedWindowCalls().killed_timers[0].first, main_window);
  EXPECT_EQ(RecordedWindowCalls().killed_timers[0].second, 1u);
  EXPECT_EQ(frame_surface, nullptr);
  EXPECT_EQ(RecordedWindowCalls().quit_codes, (std::vector<int>{0}));
}

struct MenuClick {
  const char* name;
  UINT message;
};

class MenuClickTest : public MainWindowTest, public testing::WithParamInterface<MenuClick> {};

// The click point is taken unsigned: 0xFFF0 stays a large x.
TEST_P(MenuClickTest, OpensThePopupMenuAtTheClick) {
  EXPECT_EQ(Send(GetParam().message, 0, MAKELPARAM(0xFFF0, 30)), 0);
  ASSERT_EQ(RecordedWindowCalls().menus.size(), 1u);
  const WindowCalls::Menu& menu = RecordedWindowCalls().menus[0];
  EXPECT_EQ(menu.menu, popup_menu);
  EXPECT_EQ(menu.flags, 0u);
  EXPECT_EQ(menu.x, 0xFFF0);
  EXPECT_EQ(menu.y, 30);
  EXPECT_EQ(menu.owner, main_window);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MenuClickTest,
                         testing::Values(MenuClick{"RightButtonDown", WM_RBUTTONDOWN},
                                         MenuClick{"LeftDoubleClick", WM_LBUTTONDBLCLK}),
                         [](const testing::TestParamInfo<MenuClick>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MainWindowTest, RightButtonUpIsSwallowed) {
  EXPECT_EQ(Send(WM_RBUTTONUP), 0);
  EXPECT_TRUE(RecordedWindowCalls().defaulted.empty());
  EXPECT_TRUE(RecordedWindowCalls().menus.empty());
}

TEST_F(MainWindowTest, UnhandledMessagesGoToDefaultHandling) {
  EXPECT_EQ(Send(WM_KEYDOWN), 77);
  EXPECT_EQ(RecordedWindowCalls().defaulted, (std::vector<UINT>{WM_KEYDOWN}));
}

// A captured pointer left of and below the window: the position is taken
// as signed, the hot spot clamped into the frame.
TEST_F(MainWindowTest, PressMoveAndReleaseCarryTheCat) {
  window_x = animation_context->x = 300;
  window_y = animation_context->y = 200;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-3), 60));
  EXPECT_EQ(dragging, 1);
  EXPECT_EQ(hot_spot_x, 0);
  EXPECT_EQ(hot_spot_y, 50);
  EXPECT_EQ(RecordedWindowCalls().captured, main_window);
  EXPECT_EQ(RecordedWindowCalls().cursor, drag_cursor);
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-20), 40));
  EXPECT_EQ(window_x, 280);
  EXPECT_EQ(window_y, 190);
  EXPECT_EQ(RecordedWindowCalls().moves, 1);
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));  // the button is not down
  EXPECT_EQ(window_x, 280);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(dragging, 0);
  EXPECT_EQ(RecordedWindowCalls().captured, nullptr);
  EXPECT_EQ(RecordedWindowCalls().cursor, nullptr);  // the cursor from before the press
}

TEST_F(MainWindowTest, AReleaseWithoutAPressDoesNothing) {
  Send(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(dragging, 0);
  EXPECT_EQ(RecordedWindowCalls().cursor, nullptr);
}

// A desktop of two monitors: the primary, 1280 by 1024 with a 30-pixel
// panel at its foot, and a 640 by 480 one at its top right, with no monitor
// below that one.
class TwoMonitorTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetMonitors();
    ReadScreenArea();
  }
  void TearDown() override {
    SetStartupInputs();
    MainWindowTest::TearDown();
  }
  static void SetMonitors() {
    RecordedWindowCalls().monitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 994}},
                                      {{1280, 0, 1920, 480}, {1280, 0, 1920, 480}}};
  }
  static void PutCat(int32_t x, int32_t y) {
    window_x = animation_context->x = x;
    window_y = animation_context->y = y;
  }
  // Picks the cat up at (10, 10) of its frame and moves the pointer to the
  // screen point (x, y).
  void CarryTo(int32_t x, int32_t y) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Send(WM_MOUSEMOVE, MK_LBUTTON,
         MAKELPARAM(static_cast<WORD>(x - window_x), static_cast<WORD>(y - window_y)));
  }
  static void ExpectArea(int32_t left, int32_t top, int32_t width, int32_t height) {
    EXPECT_EQ(screen_left, left);
    EXPECT_EQ(screen_top, top);
    EXPECT_EQ(screen_width, width);
    EXPECT_EQ(screen_height, height);
  }
};

TEST_F(TwoMonitorTest, TheStartsAreaIsThePrimarysWorkArea) {
  ExpectArea(0, 0, 1280, 994);
  RecordedWindowCalls().monitors.clear();
  ReadScreenArea();
  ExpectArea(0, 0, 1024, 768);  // no monitor told of: the whole screen
}

TEST_F(TwoMonitorTest, CarriedOntoTheOtherMonitorTheCatMakesItHome) {
  PutCat(1100, 300);
  CarryTo(1500, 100);
  EXPECT_EQ(window_x, 1490);
  EXPECT_EQ(window_y, 90);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ExpectArea(1280, 0, 640, 480);
}

// Where no monitor is, the cat stays on the nearest one's work area.
TEST_F(TwoMonitorTest, CarriedBelowTheSmallMonitorTheCatStaysOnIt) {
  PutCat(1100, 100);
  CarryTo(1500, 100);
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1700 - 1490, 800 - 90));
  EXPECT_EQ(window_x, 1690);
  EXPECT_EQ(window_y, 480 - 50);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ExpectArea(1280, 0, 640, 480);
}

TEST_F(TwoMonitorTest, AMonitorTooSmallForTheMarginsIsNeverHome) {
  active_settings.margins = {0, 0, 0, 600};
  PutCat(1000, 300);
  CarryTo(1500, 100);
  EXPECT_EQ(window_x, 1280 - 50 - 600);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ExpectArea(0, 0, 1280, 994);
}

TEST_F(TwoMonitorTest, APanelComingBringsTheCatAboveIt) {
  PutCat(700, 940);
  RecordedWindowCalls().monitors[0].work = {0, 0, 1280, 960};
  Send(WM_SETTINGCHANGE, 0x0042);  // another setting: nothing read
  EXPECT_EQ(screen_height, 994);
  Send(WM_SETTINGCHANGE, SPI_SETWORKAREA);
  ExpectArea(0, 0, 1280, 960);
  EXPECT_EQ(window_x, 700);
  EXPECT_EQ(window_y, 910);
  EXPECT_EQ(RecordedWindowCalls().moves, 1);
}

// The home monitor unplugged: the primary is home, and the cat comes to its
// nearest place there.
TEST_F(TwoMonitorTest, TheHomeMonitorGoneTheCatComesToThePrimary) {
  PutCat(1100, 100);
  CarryTo(1600, 200);
  Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  RecordedWindowCalls().monitors[1].present = false;
  Send(WM_DISPLAYCHANGE, 24, MAKELPARAM(1280, 1024));
  ExpectArea(0, 0, 1280, 994);
  EXPECT_EQ(window_x, 1230);
  EXPECT_EQ(window_y, 190);
}

// A cat that still fits stays where it is.
TEST_F(TwoMonitorTest, ADisplayChangeLeavesACatInsideWhereItIs) {
  PutCat(400, 300);
  Send(WM_DISPLAYCHANGE, 24, MAKELPARAM(1920, 1024));
  EXPECT_EQ(window_x, 400);
  EXPECT_EQ(window_y, 300);
  EXPECT_EQ(RecordedWindowCalls().moves, 0);
}

}  // namespace
