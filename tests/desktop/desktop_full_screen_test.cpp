// The cat steps aside while another program's active window is full
// screen (a film, a game) and comes back where it was when that ends.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "desktop_dialog_fixture.h"

namespace {

bool Has(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr uint32_t kVideoColour = 0x446688;

// Under wine the other program's window is a Windows one (tests/desktop/
// windows), for only those take part in the foreground there.
const char* WindowsProgram() {
  const char* exe = std::getenv("TAZU_TEST_WINE_WINDOW");
  return exe != nullptr && exe[0] != '\0' ? exe : nullptr;
}

class FullScreenTest : public DialogsTest {
 protected:
  std::vector<std::pair<XId, ChildProcess>> programs;  // the Windows ones

  void SetUp() override {
    DialogsTest::SetUp();
    if (UnderWine() && WindowsProgram() == nullptr) {
      GTEST_SKIP() << "under wine it needs TAZU_TEST_WINE_WINDOW (scripts/wine-tests.sh)";
    }
  }
  void TearDown() override {
    for (auto& [window, program] : programs) StopProcess(program);
  }

  // Another program's window in kVideoColour: one of the tests' own client,
  // or under wine of a Windows program beside the cat.
  XId OtherWindow(ScreenRect area = {100, 100, 300, 200}) {
    if (!UnderWine()) return CreatePlainWindow(desktop, area, kVideoColour);
    return StartWindowsProgram({std::to_string(area.x), std::to_string(area.y),
                                std::to_string(area.width), std::to_string(area.height)});
  }
  // Another program's window made full screen (a video player the user
  // just turned to) or maximized: by the manager, at the program's
  // request; under wine by the Windows program itself, full screen as games
  // make it, borderless and of the monitor's size (a captioned wine window
  // the manager makes full screen keeps a client area a caption short of
  // the monitor).
  XId FullScreenWindow() { return WindowInState(true); }
  XId MaximizedWindow() { return WindowInState(false); }
  void CloseOtherWindow(XId window) {
    for (auto& [shown, program] : programs) {
      if (shown == window) StopProcess(program);
    }
    if (!UnderWine()) DestroyPlainWindow(desktop, window);
  }
  // The manager has made `window` full screen: it says so and covers the
  // whole screen.
  bool IsFullScreen(XId window) {
    return Has(AtomNames(desktop, window, "_NET_WM_STATE"), "_NET_WM_STATE_FULLSCREEN") &&
           WindowRect(desktop, window) == ScreenRect{0, 0, kScreenWidth, kScreenHeight};
  }
  bool IsMaximized(XId window) {
    const std::vector<std::string> state = AtomNames(desktop, window, "_NET_WM_STATE");
    return Has(state, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
           Has(state, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           WindowRect(desktop, window).width == kScreenWidth;
  }
  // Makes `window` the active one, as the user turns to it, and waits until
  // that is done with: by the manager, and under wine by every Windows
  // program here too, for each takes the foreground only as it reads the
  // manager's WM_TAKE_FOCUS. The window may be active already (the manager
  // activates a window it maps), so its being active shows nothing; and a
  // request still pending would be carried out together with the next one,
  // both stamped alike, the foreground going to whichever program reads its
  // message last.
  void Activate(XId window) {
    ActivateWindow(desktop, window);
    ASSERT_TRUE(ManagerCaughtUp(desktop));
    for (auto& [shown, program] : programs) {
      if (!HasExited(program)) {
        ASSERT_TRUE(ProgramCaughtUp(desktop, shown));
      }
    }
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow(desktop) == window; }, 5s));
  }
  // The cat stays on show for some of its ticks.
  void ExpectCatStaysShown() {
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < until) {
      ASSERT_TRUE(IsShown(desktop, cat)) << "the cat went for a window that is not full screen";
      WaitUntil([] { return false; }, 50ms);
    }
  }

 private:
  XId WindowInState(bool full_screen) {
    XId window = 0;
    if (UnderWine()) {
      window = StartWindowsProgram({full_screen ? "full" : "maximized"});
    } else if ((window = OtherWindow()) != 0) {
      if (full_screen) {
        SetFullScreen(desktop, window, true);
      } else {
        Maximize(desktop, window);
      }
    }
    EXPECT_TRUE(
        WaitUntil([&] { return full_screen ? IsFullScreen(window) : IsMaximized(window); }, 5s));
    return window;
  }
  XId StartWindowsProgram(std::vector<std::string> arguments) {
    const std::string title = "other window " + std::to_string(programs.size());
    arguments.insert(arguments.begin(), WindowsProgram());
    arguments.push_back(title);
    ChildProcess program = run.StartBeside(desktop, arguments);
    XId window = 0;
    WaitUntil(
        [&] {
          const std::vector<XId> found = FindWindowsTitled(desktop, title.c_str());
          window = found.empty() || !IsShown(desktop, found[0]) ? 0 : found[0];
          return window != 0;
        },
        20s);
    programs.emplace_back(window, program);
    return window;
  }
};

enum class Ending { kLeavesFullScreen, kClosed, kOtherWindowActivated };

struct EndingCase {
  const char* name;
  Ending ending;
  int mode;
  bool compositor;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class FullScreenEndingTest : public FullScreenTest,
                             public testing::WithParamInterface<EndingCase> {};

// The still cat, so that "where it was" is one place. Back on show it is
// the window it was: above the others, outside the task bar.
TEST_P(FullScreenEndingTest, AnActiveFullScreenWindowHidesTheCatUntilItEnds) {
  const EndingCase& c = GetParam();
  if (UnderWine() && c.ending == Ending::kLeavesFullScreen) {
    GTEST_SKIP() << "under wine a window leaves full screen by its program's own calls";
  }
  ASSERT_TRUE(StartDesktop({true, c.compositor}));
  ASSERT_TRUE(run.Start(desktop, {c.mode, 0, 0, 0, 0, 150}, CatEnvironment()));
  ASSERT_NE(cat = WaitForCat(), 0u) << run.Output();
  const ScreenRect place = WindowRect(desktop, cat);
  // Beside the cat, not under it.
  const XId other = OtherWindow({place.x >= 512 ? 20 : 700, 20, 200, 150});
  const XId video = FullScreenWindow();
  Activate(video);
  EXPECT_TRUE(WaitUntil([&] { return !IsShown(desktop, cat); }, 3s))
      << "the cat stays on show over the full-screen window";
  switch (c.ending) {
    case Ending::kLeavesFullScreen:
      SetFullScreen(desktop, video, false);
      break;
    case Ending::kClosed:
      CloseOtherWindow(video);
      break;
    case Ending::kOtherWindowActivated:
      Activate(other);
      break;
  }
  ASSERT_TRUE(WaitUntil([&] { return IsShown(desktop, cat); }, 3s)) << "the cat does not come back";
  EXPECT_EQ(WindowRect(desktop, cat), place);
  const std::vector<std::string> state = AtomNames(desktop, cat, "_NET_WM_STATE");
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_ABOVE"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
  if (c.ending == Ending::kOtherWindowActivated && c.mode == 0) {
    // Display mode 0 shows what is behind it now (a copy of the screen, or
    // under a compositor the desktop itself): the full-screen window,
    // though no longer active, still fills the screen.
    WaitUntil([] { return false; }, 300ms);
    const Pixels screen = GrabScreen(desktop, place);
    EXPECT_GT(std::count(screen.rgb.begin(), screen.rgb.end(), kVideoColour), 2500 / 4);
  }
  EXPECT_FALSE(HasExited(run.process));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FullScreenEndingTest,
    testing::Values(EndingCase{"LeavesFullScreen", Ending::kLeavesFullScreen, 1, false},
                    EndingCase{"Closed", Ending::kClosed, 2, false},
                    EndingCase{"OtherWindowActivated", Ending::kOtherWindowActivated, 0, false},
                    EndingCase{"OtherWindowActivatedComposited", Ending::kOtherWindowActivated, 0,
                               true}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// A walking cat on a fast timer: while hidden it neither moves nor changes
// its image (its shape follows the image), then it walks on.
TEST_F(FullScreenTest, AHiddenCatStandsStillAndWalksOnAfterwards) {
  still_cat = false;
  // From this seed the built-in cat sets off on its second tick (tazu-lab
  // simulate --seed 1 --screen 1024 768 --margins 300 420 300 420).
  StartCat({1, 300, 420, 300, 420, 10});
  const ScreenRect first = WindowRect(desktop, cat);
  ASSERT_TRUE(WaitUntil([&] { return !(WindowRect(desktop, cat) == first); }, 10s))
      << "the cat does not walk";
  const XId video = FullScreenWindow();
  Activate(video);
  ASSERT_TRUE(WaitUntil([&] { return !IsShown(desktop, cat); }, 3s));
  // A move the cat asked for just before it hid goes through the window
  // manager, which may carry it out after the window is unmapped: the place
  // is taken once the manager has caught up.
  ScreenRect hidden_place = WindowRect(desktop, cat);
  for (int settled = 0, looks = 0; settled < 3 && looks < 30; ++looks) {
    WaitUntil([] { return false; }, 100ms);
    const ScreenRect now = WindowRect(desktop, cat);
    settled = now == hidden_place ? settled + 1 : 0;
    hidden_place = now;
  }
  const std::vector<ScreenRect> hidden_shape = ShapeRectangles(desktop, cat, false);
  // Some hundred ticks.
  const auto until = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_FALSE(IsShown(desktop, cat));
    ASSERT_EQ(WindowRect(desktop, cat), hidden_place);
    ASSERT_EQ(ShapeRectangles(desktop, cat, false), hidden_shape);
    WaitUntil([] { return false; }, 50ms);
  }
  CloseOtherWindow(video);
  ASSERT_TRUE(WaitUntil([&] { return IsShown(desktop, cat); }, 3s));
  EXPECT_TRUE(WaitUntil([&] { return !(WindowRect(desktop, cat) == hidden_place); }, 10s))
      << "the cat stands still after the full screen ended";
}

// Full screen but behind the window the user works in: the cat stays (the
// manager makes a window it turns full screen active, so the user's window
// is activated after it). Once the full-screen window is the active one
// again, the cat goes.
TEST_F(FullScreenTest, AFullScreenWindowThatIsNotActiveLeavesTheCat) {
  StartCat({1, 0, 0, 0, 0, 150});
  const XId video = FullScreenWindow();
  const XId work = OtherWindow({300, 300, 200, 150});
  Activate(work);
  ASSERT_TRUE(WaitUntil([&] { return IsShown(desktop, cat); }, 5s));
  ExpectCatStaysShown();
  ASSERT_TRUE(IsFullScreen(video));
  Activate(video);
  EXPECT_TRUE(WaitUntil([&] { return !IsShown(desktop, cat); }, 3s));
}

// A maximized window is no full-screen one, though it covers the screen
// but for its title bar: the cat stays over it.
TEST_F(FullScreenTest, AnActiveMaximizedWindowLeavesTheCat) {
  StartCat({1, 0, 0, 0, 0, 150});
  const XId window = MaximizedWindow();
  Activate(window);
  ExpectCatStaysShown();
}

// Started while a full-screen window is active, the cat never shows until
// that ends (under wine the other program runs in the cat's own prefix,
// which is made as the cat starts).
TEST_F(FullScreenTest, ACatStartedDuringFullScreenComesWhenItEnds) {
  if (UnderWine()) GTEST_SKIP() << "the Windows program cannot start before the cat";
  ASSERT_TRUE(StartDesktop({true, false}));
  const XId video = FullScreenWindow();
  Activate(video);
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 0, 150}, CatEnvironment()));
  ASSERT_TRUE(WaitUntil([&] { return !FindWindowsTitled(desktop, "Tazu").empty(); }, 10s));
  const XId created = FindWindowsTitled(desktop, "Tazu").front();
  const auto until = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_FALSE(IsShown(desktop, created)) << "the cat showed over the full-screen window";
    WaitUntil([] { return false; }, 20ms);
  }
  SetFullScreen(desktop, video, false);
  cat = WaitForCat(3s);
  EXPECT_EQ(cat, created);
}

// The About dialog the user has open stays where it is, shown, while the
// cat is away and after it came back.
TEST_F(FullScreenTest, AnOpenDialogStaysAsItIs) {
  StartCat({1, 0, 0, 0, 0, 150});
  const XId about = OpenAbout();
  ASSERT_NE(about, 0u);
  const ScreenRect place = WindowRect(desktop, about);
  const XId video = FullScreenWindow();
  Activate(video);
  ASSERT_TRUE(WaitUntil([&] { return !IsShown(desktop, cat); }, 3s));
  EXPECT_TRUE(IsShown(desktop, about));
  EXPECT_EQ(WindowRect(desktop, about), place);
  CloseOtherWindow(video);
  ASSERT_TRUE(WaitUntil([&] { return IsShown(desktop, cat); }, 3s));
  WaitUntil([] { return false; }, 300ms);
  EXPECT_TRUE(IsShown(desktop, about));
  EXPECT_EQ(WindowRect(desktop, about), place);
}

}  // namespace
