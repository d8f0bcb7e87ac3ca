// The cat and its dialogs on a dense screen: at Xft.dpi 192 the cat is twice
// as large, exactly its own pixels enlarged, and follows a drag exactly; the
// dialogs grow with their fonts.
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "desktop_dialog_fixture.h"

// After the test headers: Xlib's macros (None, Bool) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kWideScreen = 2560;
constexpr int kTallScreen = 1600;

using PixelSet = std::set<std::pair<int, int>>;

// What xrdb -merge leaves on the root: the resource text the toolkits read.
void SetRootResources(DesktopSession& desktop, const std::string& text) {
  Display* display = desktop.display;
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XSync(display, False);
}

PixelSet ShapeOf(DesktopSession& desktop, XId window) {
  PixelSet pixels;
  for (const ScreenRect& r : ShapeRectangles(desktop, window, false)) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) pixels.insert({x, y});
    }
  }
  return pixels;
}

// A still cat's shape and the colours it shows inside it, at one moment.
struct CatLook {
  ScreenRect rect;
  PixelSet shape;
  Pixels window;
};

CatLook LookAt(DesktopSession& desktop, XId cat) {
  GrabServer(desktop);
  CatLook look{WindowRect(desktop, cat), ShapeOf(desktop, cat), GrabWindow(desktop, cat)};
  UngrabServer(desktop);
  return look;
}

// An opaque pixel whose whole 5 by 5 neighbourhood is opaque too.
std::optional<ScreenPoint> SolidPoint(const CatLook& look) {
  for (const auto& [x, y] : look.shape) {
    bool solid = true;
    for (int dy = -2; dy <= 2 && solid; ++dy) {
      for (int dx = -2; dx <= 2 && solid; ++dx) solid = look.shape.count({x + dx, y + dy}) > 0;
    }
    if (solid) return ScreenPoint{look.rect.x + x, look.rect.y + y};
  }
  return std::nullopt;
}

// A window shown at 192 dpi against the same at 96: twice as wide and high,
// give or take the rounding of text and spacing.
void ExpectAboutTwice(const ScreenRect& usual, const ScreenRect& large) {
  ASSERT_GT(usual.width, 0);
  ASSERT_GT(usual.height, 0);
  EXPECT_NEAR(static_cast<double>(large.width) / usual.width, 2.0, 0.15)
      << usual.width << " then " << large.width;
  EXPECT_NEAR(static_cast<double>(large.height) / usual.height, 2.0, 0.15)
      << usual.height << " then " << large.height;
}

class ScaleTest : public DialogsTest {
 protected:
  // A desktop of 2560 by 1600 with a window manager and `resources` on its
  // root before any program starts.
  void StartDenseDesktop(const std::string& resources) {
    ASSERT_TRUE(StartDesktop({true, false, false, kWideScreen, kTallScreen}));
    SetRootResources(desktop, resources);
  }
  void StartOn(TazuRun& on, const std::string& ini_text) {
    ASSERT_TRUE(on.StartWithFile(desktop, ini_text, CatEnvironment()));
    cat = WaitForCat();
    ASSERT_NE(cat, 0u) << on.Output();
  }
  // The Options dialog's size with the desktop's resources as they are.
  ScreenRect OptionsDialogSize(TazuRun& on) {
    StartOn(on, SettingsText({}));
    const XId dialog = OpenOptions();
    EXPECT_NE(dialog, 0u) << on.Output();
    return dialog != 0 ? WindowRect(desktop, dialog) : ScreenRect{};
  }
};

// The same still cat with Scale=1 and then by the dpi: twice the window,
// each of its opaque pixels a 2 by 2 square of the same colour.
TEST_F(ScaleTest, AtXftDpi192TheCatIsTwiceAsLargeAndExactlyItsImageEnlarged) {
  ASSERT_NO_FATAL_FAILURE(StartDenseDesktop("Xft.dpi:\t192\n"));
  CatLook small;
  {
    TazuRun first;
    ASSERT_NO_FATAL_FAILURE(StartOn(first, SettingsText({}) + "Scale=1\n"));
    small = LookAt(desktop, cat);
  }
  ASSERT_TRUE(WaitUntil([&] { return FindCatWindow(desktop) == 0; }, 10s));
  ASSERT_NO_FATAL_FAILURE(StartOn(run, SettingsText({})));
  const CatLook large = LookAt(desktop, cat);
  EXPECT_EQ(small.rect.width, 50);
  EXPECT_EQ(large.rect.width, 100);
  EXPECT_EQ(large.rect.height, 100);
  ASSERT_FALSE(small.shape.empty());
  EXPECT_EQ(large.shape.size(), 4 * small.shape.size());
  PixelSet enlarged;
  int wrong_colours = 0;
  for (const auto& [x, y] : small.shape) {
    for (int k = 0; k < 4; ++k) {
      const int lx = 2 * x + k % 2, ly = 2 * y + k / 2;
      enlarged.insert({lx, ly});
      wrong_colours += large.window.At(lx, ly) != small.window.At(x, y);
    }
  }
  EXPECT_EQ(large.shape, enlarged);
  EXPECT_EQ(wrong_colours, 0);
}

// Every motion moves the window by exactly the pointer's motion; at the
// screen's corner it stops with its whole 100 pixels on the screen. The
// scale is the key's, which the Windows program under wine takes too.
TEST_F(ScaleTest, TheDragFollowsThePointerExactlyAtScaleTwo) {
  ASSERT_NO_FATAL_FAILURE(StartDenseDesktop(""));
  ASSERT_NO_FATAL_FAILURE(StartOn(run, SettingsText({1, 0, 0, 0, 0, kSlowestTimer}) + "Scale=2\n"));
  const CatLook look = LookAt(desktop, cat);
  ASSERT_EQ(look.rect.width, 100);
  const std::optional<ScreenPoint> grip = SolidPoint(look);
  ASSERT_TRUE(grip);
  const int hot_x = grip->x - look.rect.x, hot_y = grip->y - look.rect.y;
  ASSERT_TRUE(MovePointer(desktop, grip->x, grip->y));
  ASSERT_TRUE(PressButton(desktop, 1));
  const ScreenPoint path[] = {
      {grip->x + 1, grip->y}, {grip->x + 37, grip->y + 23}, {1200, 800}, {1203, 799}, {313, 1017}};
  for (const ScreenPoint& to : path) {
    ASSERT_TRUE(MovePointer(desktop, to.x, to.y));
    const ScreenRect wanted{to.x - hot_x, to.y - hot_y, 100, 100};
    EXPECT_TRUE(WaitUntil([&] { return WindowRect(desktop, cat) == wanted; }, 3s))
        << "pointer at " << to.x << "," << to.y;
  }
  ASSERT_TRUE(MovePointer(desktop, kWideScreen - 1, kTallScreen - 1));
  const ScreenRect corner{kWideScreen - 100, kTallScreen - 100, 100, 100};
  EXPECT_TRUE(WaitUntil([&] { return WindowRect(desktop, cat) == corner; }, 3s));
  ASSERT_TRUE(ReleaseButton(desktop, 1));
}

// The dialog units follow the font, and the font the dpi.
TEST_F(ScaleTest, TheOptionsDialogAt192DpiIsAboutTwiceTheOneAt96) {
  ASSERT_NO_FATAL_FAILURE(StartDenseDesktop("Xft.dpi:\t96\n"));
  ScreenRect usual;
  {
    TazuRun first;
    usual = OptionsDialogSize(first);
  }
  ASSERT_TRUE(WaitUntil([&] { return ShownTitled(kOptionsTitle).empty(); }, 10s));
  SetRootResources(desktop, "Xft.dpi:\t192\n");
  const ScreenRect dense = OptionsDialogSize(run);
  ExpectAboutTwice(usual, dense);
}

// The box of margins that cannot fit (shown before the cat) and the cat's
// menu, at 96 and then at 192 dpi: text, spacing and icon all grow.
TEST_F(ScaleTest, AMessageBoxAndTheMenuAt192DpiAreAboutTwiceTheirSizeAt96) {
  ASSERT_NO_FATAL_FAILURE(StartDenseDesktop("Xft.dpi:\t96\n"));
  ScreenRect boxes[2], menus[2];
  for (int dense = 0; dense < 2; ++dense) {
    if (dense == 1) SetRootResources(desktop, "Xft.dpi:\t192\n");
    TazuRun on;
    ASSERT_TRUE(on.StartWithFile(desktop, SettingsText({1, 0, 2000, 0, 2000, kSlowestTimer}),
                                 CatEnvironment()));
    const XId box = WaitForBox();
    ASSERT_NE(box, 0u) << on.Output();
    boxes[dense] = WindowRect(desktop, box);
    AnswerBox(box);
    cat = WaitForCat();
    ASSERT_NE(cat, 0u) << on.Output();
    ASSERT_TRUE(ClickCat(cat, 3));
    ASSERT_TRUE(WaitUntil([&] { return !FindPopupWindows(desktop).empty(); }, 5s));
    menus[dense] = WindowRect(desktop, FindPopupWindows(desktop).front());
    PressKey(desktop, "Escape");
    ASSERT_TRUE(WaitUntil([&] { return FindPopupWindows(desktop).empty(); }, 5s));
  }
  ExpectAboutTwice(boxes[0], boxes[1]);
  ExpectAboutTwice(menus[0], menus[1]);
}

// Without Xft.dpi the screen's size in millimetres tells the dpi.
TEST_F(ScaleTest, WithoutXftDpiTheScreensSizeChoosesTheScale) {
  ASSERT_TRUE(StartDesktop({true, false, false, kWideScreen, kTallScreen, 240}));
  ASSERT_NO_FATAL_FAILURE(StartOn(run, SettingsText({})));
  EXPECT_EQ(WindowRect(desktop, cat).width, 150);
}

// A display that cannot tell its dpi is taken as the usual 96.
TEST_F(ScaleTest, ADpiThatCannotBeReadGivesScaleOne) {
  ASSERT_NO_FATAL_FAILURE(StartDenseDesktop("Xft.dpi:\t192\n"));
  std::vector<std::string> environment = CatEnvironment();
  environment.push_back("TAZU_FAULTS=CreateDCA:1");
  ASSERT_TRUE(run.StartWithFile(desktop, SettingsText({}), environment));
  cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  EXPECT_EQ(WindowRect(desktop, cat).width, 50);
}

}  // namespace
