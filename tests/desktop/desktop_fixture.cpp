/*
 * Starts the test desktop, finds the program's windows on it, works them with synthetic input and
 * compares what the cat's window shows with the built-in images. A test that cannot apply under
 * wine is skipped in SetUp, before its body runs. After that a test starts the desktop, waits for
 * the cat or a box, and passes the window id to the clicking, answering and snapshot helpers.
 * Those all speak to the X server through the fixture's one session, and a server grab holds the
 * cat still wherever several reads or events must belong to one moment.
 */
#include "desktop_fixture.h"

#include <fnmatch.h>

#include <algorithm>

namespace {

// The tests that cannot apply to tazu.exe under wine, as patterns of
// "suite.test" names, each with why. Everything else runs on both programs.
struct WineSkip {
  // An fnmatch pattern held against the full "suite.test" name, including the prefix and suffix
  // that googletest adds to parameterised tests with slashes.
  const char* tests;
  const char* reason;
};
constexpr char kFaults[] = "its failures are made by our layer's fault switches (TAZU_FAULTS)";
constexpr char kControls[] =
    "reads the dialog's controls from the properties our layer publishes on their X windows; "
    "wine draws the controls inside the dialog's one X window";
constexpr char kBoxText[] = "reads the box's text from the property our layer publishes on it";
constexpr char kClientArea[] =
    "finds the About dialog's pictures taking its X window as the client area; wine's X window "
    "also holds the dialog's own border";
constexpr char kBareStacking[] =
    "without a window manager wine keeps a top-most window above its own windows only, not "
    "above another program's";
constexpr char kOwnCosts[] =
    "measures the program's own processor time and wakeups; under wine the wine server and "
    "its helpers share the work";
constexpr char kDesktopChanges[] =
    "wine 8 reads the work area and the monitors once, from RandR's outputs: it knows no monitor "
    "set by hand (xrandr --setmonitor) and tells the program of no change it did not make itself";
constexpr char kWineDpi[] =
    "wine answers the dpi from its own setting (LogPixels), not from the X server's Xft.dpi or "
    "size";
constexpr char kOwnVisuals[] =
    "checks the visual with alpha and the shaped Composite mode of our layer under a "
    "compositing manager; wine chooses its own visuals and answers its own desktop composition";
constexpr char kRefusedMoves[] =
    "wine's X11 driver leaves a window whose moves the manager refuses to the manager; showing "
    "it unmanaged then is our layer's answer";
constexpr char kWineServerLost[] =
    "a server that goes away is met by wine's X11 driver, which says so in its own words";
constexpr WineSkip kWineSkips[] = {
    {"MonitorsTest.*", kDesktopChanges},
    {"CatOnDesktopTest.APanelComingWhileItRunsBringsTheCatAboveIt", kDesktopChanges},
    {"*StartupFailureTest.*", kFaults},
    {"*PaintFailureTest.*", kFaults},
    {"ScreenReadTest.*", kFaults},
    {"DialogsTest.ThePointerIsFreeWhileTheSaveThatOkStartsRuns",
     "slows the save by a library preloaded into the Linux program"},
    {"NoDisplayTest.*", "without a display wine fails before the program starts"},
    {"*ResourceLeakTest.*", "counts the X resources of our layer; wine keeps its own"},
    {"*RegionShapeTest.*/*AsRectangles", kFaults},
    {"*CatWindowTest.StaysAboveANormalWindowRaisedLater/*Bare", kBareStacking},
    {"*OwnedStackingTest.*/Bare", kBareStacking},
    {"*TopmostCoverTest.*", kBareStacking},
    {"*RefusedMovesTest.TheCatWalksUnmanagedAndStaysAboveOtherWindows/*", kRefusedMoves},
    {"*RefusedMovesTest.ADragMovesTheCatThoughTheManagerRefused/*", kRefusedMoves},
    {"*RefusedMovesTest.TheAboutDialogOfTheUnmanagedCatIsTransientForTheRoot/*", kRefusedMoves},
    {"DialogsTest.ExitWithBothDialogsOpenEndsWithZero",
     "under wine the cat's menu does not open again while a dialog of the program is open "
     "(seen, not yet understood)"},
    {"DialogsTest.AnAboutBoxWithTheIdOfADeadActiveWindowTakesItsKeys",
     "the window ids are the X11 layer's: under wine they are wine's"},
    {"SeveralCatsTest.FiveCatsCostWhatEachDoesAloneAndTheServerStaysIdle", kOwnCosts},
    {"SeveralCatsTest.ACatBesideAMovingWindowWakesOncePerTick", kOwnCosts},
    {"Desktops/*CatWaitTest.*", kOwnCosts},
    {"ConnectionTest.*", kWineServerLost},
    {"DesktopTest.SettingsOptionReadsTheNamedFile",
     "names the file by its Linux path; the Windows program takes a Windows path"},
    {"DialogsTest.AFifoAsTheSettingsFileGivesTheDefaultsAndASaveThatFails",
     "a FIFO is a POSIX file; wine opens it as no Windows program would find it"},
    {"DesktopTest.MarginsThatDoNotFitAreToldFirst", kBoxText},
    {"CharacterDesktopTest.AMissingFolderIsToldThenTheBuiltInCatRuns", kBoxText},
    {"CharacterAboutTest.TheAboutDialogShowsTheCharactersNameAndCredit", kControls},
    {"*EndSignalTest.*",
     "POSIX signals end wine, not the Windows program; its counterpart there is WM_CLOSE"},
    {"DialogsTest.AnUnwritableFileGivesTheErrorBoxAndLosesNothing", kControls},
    {"DialogsTest.AboutShowsTheLogoTheFilmAndTheCatAndItsHolesMove", kClientArea},
    {"DialogsTest.AboutMovedByTheManagerDrawsItsLogoWhereItNowStands", kClientArea},
    {"DialogsTest.AboutUnderACompositorShowsTheDialogsFaceAroundTheLogo", kClientArea},
    {"DialogsTest.AboutOpenedAgainShowsTheSame", kClientArea},
    {"Compositors/CompositeTest.*/Composited*", kOwnVisuals},
    {"DialogsTest.AboutClosesWithOkEscapeAndTheCloseBoxAndOpensAgain", kControls},
    {"DialogsTest.TheCaretBlinksWhileTheDialogHasTheKeyboardAndShowsOnEachKey", kControls},
    {"DialogsTest.HoverIsClearedWhenThePointerLeavesAndWhenTheDialogLosesTheKeyboard", kControls},
    {"DialogsTest.OptionShowsTheSavedValuesAndOpensOnlyOnce", kControls},
    {"DialogsTest.OkWritesAllSixKeysAndTheReopenedDialogShowsThem", kControls},
    {"DialogsTest.EnterSavesAndAHandEditedFileKeepsItsOtherLines", kControls},
    {"DialogsTest.AfterSavingAnotherSpeedTheCatKeepsItsOwnAndTheDialogShowsTheNew", kControls},
    {"DialogsTest.TextPastedFromAnotherProgramIsSavedAndCopiedTextReachesIt", kControls},
    {"DialogsTest.EachBadEntryShowsItsMessageKeepsTheTextAndWritesNothing", kControls},
    {"DialogsTest.ABadMarginAndABadSpeedShowOnlyTheMarginMessage", kControls},
    {"DialogsTest.OkUnchangedCancelEscapeAndTheCloseBoxWriteNothing", kControls},
    {"DialogsTest.TabWalksTheControlsInTemplateOrder", kControls},
    {"ScaleTest.AtXftDpi192*", kWineDpi},
    {"ScaleTest.TheOptionsDialogAt192Dpi*", kWineDpi},
    {"ScaleTest.AMessageBoxAndTheMenuAt192Dpi*", kWineDpi},
    {"ScaleTest.WithoutXftDpi*", kWineDpi},
    {"ScaleTest.ADpiThatCannotBeRead*", kFaults},
};
// Null means that the test is to run. It asks googletest for the current test, which exists only
// while one is running, so it belongs in SetUp and not in a constructor of something static.
const char* WineSkipReason() {
  if (!UnderWine()) return nullptr;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (const WineSkip& skip : kWineSkips) {
    if (fnmatch(skip.tests, name.c_str(), 0) == 0) return skip.reason;
  }
  return nullptr;
}

}  // namespace

void DesktopTest::SetUp() {
  // GTEST_SKIP returns from SetUp, and googletest then leaves out the test's body. A fixture with
  // a SetUp of its own has to call this one and keep to its outcome, or the wine table has no
  // effect on it.
  if (const char* reason = WineSkipReason()) GTEST_SKIP() << "under wine: " << reason;
}

bool DesktopTest::StartDesktop(const DesktopOptions& options) {
  // Start answers with an empty string on success and with the problem otherwise. ASSERT macros
  // cannot be used in a function that returns a value, so the problem is recorded with EXPECT and
  // the result lets the caller stop with ASSERT_TRUE.
  const std::string problem = desktop.Start(options);
  EXPECT_EQ(problem, "") << "the test desktop did not start";
  return problem.empty();
}

XId DesktopTest::WaitForCat(std::chrono::milliseconds timeout) {
  XId cat = 0;
  // The condition stores the id as it looks, so a timeout leaves 0 and the result of WaitUntil is
  // not needed. No failure is recorded here: the caller checks for 0.
  WaitUntil([&] { return (cat = FindCatWindow(desktop)) != 0; }, timeout);
  return cat;
}

XId DesktopTest::WaitForBox(std::chrono::milliseconds timeout) {
  XId box = 0;
  WaitUntil(
      [&] {
        std::vector<XId> boxes = FindBoxWindows(desktop);
        // Set afresh at each look, so the answer is 0 unless the last look found a box. With
        // several boxes shown, the first in the list is taken.
        box = boxes.empty() ? 0 : boxes.front();
        return box != 0;
      },
      timeout);
  return box;
}

std::string DesktopTest::BoxText(XId box) {
  return TextProperty(desktop, box, "_TAZU_MESSAGE_TEXT");
}

// Focus and Enter are tried again until the box has gone: on a busy
// machine the box may not be ready for the key at the first try.
void DesktopTest::AnswerBox(XId box) {
  // Each round waits at most 3 s for the focus and 2 s for the box to go, so a box that stays
  // costs about 25 s. The function then returns without a failure, and a caller that depends on
  // the box being gone has to check it.
  for (int attempt = 0; attempt < 5 && IsShown(desktop, box); ++attempt) {
    WaitUntil(
        [&] {
          FocusWindow(desktop, box);
          return FocusedWindow(desktop) == box;
        },
        3s);
    PressKey(desktop, "Return");
    WaitUntil([&] { return !IsShown(desktop, box); }, 2s);
  }
}

namespace {

// The pixels that take the pointer: inside both shapes. A client that sets
// only the bounding shape (wine does) leaves the input shape the whole
// window, and the server then takes input within the bounding shape alone.
std::vector<uint8_t> Reachable(const std::vector<ScreenRect>& bounding,
                               const std::vector<ScreenRect>& input, int size = kFrame) {
  // Both lists become maps with one byte per pixel, 1 inside and 0 outside, so the bitwise AND
  // leaves 1 only where both shapes have the pixel.
  std::vector<uint8_t> pixels = ShapePixels(bounding, size);
  const std::vector<uint8_t> inside = ShapePixels(input, size);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = pixels[i] & inside[i];
  return pixels;
}

std::vector<uint8_t> InputPixels(DesktopSession& desktop, XId cat) {
  return Reachable(ShapeRectangles(desktop, cat, false), ShapeRectangles(desktop, cat, true));
}

// The pixel whose neighbours within the widest `margin` share its state, so
// that a pointer landing some pixels off, or on a cat that took a step
// meanwhile, still hits the same kind of pixel.
std::optional<ScreenPoint> FindPixel(const std::vector<uint8_t>& pixels, uint8_t want,
                                     const ScreenRect& rect) {
  // Tries the widest margin first. At 6 a pixel must sit in the middle of a 13 by 13 block of its
  // own kind; at 0 the pixel alone is enough. Starting x and y at the margin keeps the block
  // inside the frame, and so the index inside the map.
  for (int margin = 6; margin >= 0; --margin) {
    for (int y = margin; y < kFrame - margin; ++y) {
      for (int x = margin; x < kFrame - margin; ++x) {
        bool all = true;
        for (int dy = -margin; dy <= margin && all; ++dy) {
          for (int dx = -margin; dx <= margin && all; ++dx) {
            all = pixels[static_cast<size_t>((y + dy) * kFrame + x + dx)] == want;
          }
        }
        // From window to screen coordinates: pixel (12, 9) of a window at (100, 200) gives (112,
        // 209).
        if (all) return ScreenPoint{rect.x + x, rect.y + y};
      }
    }
  }
  // Reached only when no pixel at all has the wanted state, since the last round tests single
  // pixels.
  return std::nullopt;
}

}  // namespace

std::optional<ScreenPoint> DesktopTest::OpaquePoint(XId cat) {
  return FindPixel(InputPixels(desktop, cat), 1, WindowRect(desktop, cat));
}

std::optional<ScreenPoint> DesktopTest::TransparentPoint(XId cat) {
  return FindPixel(InputPixels(desktop, cat), 0, WindowRect(desktop, cat));
}

std::optional<ScreenPoint> DesktopTest::ClickCat(XId cat, int button, int clicks) {
  // While the server is grabbed it handles no other client's requests, so the cat cannot step or
  // change shape between the look and the clicks. The ungrab below must be reached on the way
  // without a point too, or every other program would stay blocked.
  GrabServer(desktop);
  const std::optional<ScreenPoint> point = OpaquePoint(cat);
  if (point) {
    FakePointerMotion(desktop, point->x, point->y);
    for (int click = 0; click < clicks; ++click) {
      FakeButton(desktop, button, true);
      FakeButton(desktop, button, false);
    }
  }
  UngrabServer(desktop);
  return point;
}

ShapeSnapshot TakeShapeSnapshot(DesktopSession& desktop, XId cat) {
  ShapeSnapshot snapshot;
  // One grab around all four reads makes them describe the same moment. It can still fall between
  // the program's new shape and the paint that follows, and such a snapshot matches no image.
  GrabServer(desktop);
  snapshot.rect = WindowRect(desktop, cat);
  snapshot.bounding = ShapeRectangles(desktop, cat, false);
  snapshot.input = ShapeRectangles(desktop, cat, true);
  snapshot.window = GrabWindow(desktop, cat);
  UngrabServer(desktop);
  return snapshot;
}

namespace {

// The image's pixel under window pixel `i` of a window `scale` times the frame.
size_t FramePixel(size_t i, int scale) {
  const size_t size = static_cast<size_t>(kFrame * scale);
  // Row and column are each divided by the scale before they are joined again. With a frame of 4
  // and a scale of 2, window pixel 29 is row 3, column 5, which is image row 1, column 2, index 6.
  return i / size / static_cast<size_t>(scale) * kFrame + i % size / static_cast<size_t>(scale);
}

bool ShowsImage(const ShapeSnapshot& snapshot, const std::vector<uint8_t>& shape,
                const CatImage& image, int scale) {
  for (size_t i = 0; i < shape.size(); ++i) {
    const size_t at = FramePixel(i, scale);
    if (shape[i] != image.opaque[at]) return false;
    // Colours count only inside the shape; outside it the window is not visible, whatever its
    // pixels hold.
    if (shape[i] && snapshot.window.rgb[i] != image.rgb[at]) return false;
  }
  return true;
}

}  // namespace

const CatImage* MatchShapeSnapshot(const ShapeSnapshot& snapshot, int scale) {
  const int size = kFrame * scale;
  // ShowsImage indexes the window's pixels by the shape's, so both must have the same size before
  // it is called.
  if (snapshot.window.width != size || snapshot.window.height != size) return nullptr;
  const std::vector<uint8_t> shape = ShapePixels(snapshot.bounding, size);
  // Holds when the input shape covers the whole bounding shape. An input shape of the full window
  // passes; one that lacks a single visible pixel does not.
  if (Reachable(snapshot.bounding, snapshot.input, size) != shape) return nullptr;
  for (const CatImage& image : CatImages()) {
    if (ShowsImage(snapshot, shape, image, scale)) return &image;
  }
  return nullptr;
}

bool InsideLimits(const ScreenRect& rect, const TazuSettings& s) {
  return rect.x >= s.left && rect.x <= kScreenWidth - kFrame - s.right && rect.y >= s.top &&
         rect.y <= kScreenHeight - kFrame - s.bottom;
}
