// Every start-up failure shows its message and ends the program with 0
// before the cat window is ever shown; so do the paint failures, once the
// cat is on screen.
#include <algorithm>
#include <ostream>

#include "desktop_fixture.h"

namespace {

// One start-up failure to provoke: mode goes first in the run's settings, and faults is appended
// to TAZU_FAULTS=, so it has to be in the form the program reads there, such as GetWindowDC:1.
struct FailureCase {
  const char* name;
  int mode;
  const char* faults;  // TAZU_FAULTS
  const char* text;    // the box's text
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class StartupFailureTest : public DesktopTest, public testing::WithParamInterface<FailureCase> {};

// The cat is told from other windows by its size alone, so this holds only at scale 1, and another
// 50 by 50 window would count as a cat too.
bool IsCat(DesktopSession& desktop, XId window) {
  const ScreenRect rect = WindowRect(desktop, window);
  return rect.width == 50 && rect.height == 50;
}

TEST_P(StartupFailureTest, ShowsItsTextAndEndsWithZeroWithoutShowingTheCat) {
  const FailureCase& c = GetParam();
  ASSERT_TRUE(StartDesktop());
  // The watch starts before the program does, so that even a cat window shown for a moment during
  // start-up is on record for the check at the end.
  WatchMaps(desktop);
  TazuRun run;
  ASSERT_TRUE(
      run.Start(desktop, {c.mode, 0, 0, 0, 0, 150}, {std::string("TAZU_FAULTS=") + c.faults}));
  const XId box = WaitForBox();
  ASSERT_NE(box, 0u) << run.Output();
  EXPECT_EQ(BoxText(box), c.text);
  AnswerBox(box);
  ASSERT_TRUE(run.Ended(5s)) << "the program goes on after the box";
  EXPECT_EQ(run.process.exit_code, 0);
  // The message box is mapped as well, so the list is not expected to be empty; each window in it
  // is judged by its size.
  for (XId window : TakeMappedWindows(desktop)) {
    EXPECT_FALSE(IsCat(desktop, window)) << "the cat window was shown";
  }
}

constexpr char kDeviceContext[] = "Fail to create the window device context";
constexpr char kBitmap[] = "Insufficient memory to create bitmap image";
constexpr char kLoad[] = "Insufficient memory to load bitmap image";

// The number after the colon says which call fails, counted from the program's start, and the mode
// decides what that call is for: CreateCompatibleDC:1 hits the background surface in mode 0 but
// the mask sheet's in mode 1. A call added to or moved within start-up therefore shifts the
// numbers of the rows after it. The names end up in the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartupFailureTest,
    testing::Values(
        FailureCase{"WindowContext", 1, "GetWindowDC:1",
                    "Fail to identify the window device context"},
        FailureCase{"DragCursor", 1, "LoadCursorA#109:1", "Fail to load the cursor image"},
        FailureCase{"BackgroundSurface", 0, "CreateCompatibleDC:1", kDeviceContext},
        FailureCase{"MaskSurface", 0, "CreateCompatibleDC:3", kDeviceContext},
        // The first display context is the one start-up reads the dpi from.
        FailureCase{"ScreenContext", 0, "CreateDCA:2", kDeviceContext},
        FailureCase{"MaskSheetSurface", 1, "CreateCompatibleDC:1", kDeviceContext},
        FailureCase{"FrameSurface", 1, "CreateCompatibleDC:2", kDeviceContext},
        FailureCase{"SheetSurface", 0, "CreateCompatibleDC:5", kDeviceContext},
        FailureCase{"BackgroundPicture", 0, "CreateCompatibleBitmap:1", kBitmap},
        FailureCase{"MaskPicture", 0, "CreateBitmap:1", kBitmap},
        FailureCase{"FramePicture", 2, "CreateCompatibleBitmap:1", kBitmap},
        FailureCase{"MaskSheet", 1, "LoadBitmapA#107:1", kLoad},
        FailureCase{"MaskSheetSize", 1, "GetObjectA:1", kLoad},
        FailureCase{"MaskSheetPixels", 2, "GetDIBits:1", kLoad},
        FailureCase{"MaskBits", 1, "AllocOrQuit:1", "Out of memory"},
        FailureCase{"ColourSheet", 0, "LoadBitmapA#103:1", kLoad},
        FailureCase{"ColourSheetSize", 0, "GetObjectA:1", kLoad},
        FailureCase{"Menu", 1, "LoadMenuA:1", "Insufficient memory to load pop-up menu"},
        FailureCase{"SubMenu", 0, "GetSubMenu:1", "Insufficient memory to load pop-up menu"},
        FailureCase{"RegionCache", 1, "AllocOrQuit:2", "Out of memory"},
        FailureCase{"MirroredRegionCache", 1, "AllocOrQuit:3", "Out of memory"},
        FailureCase{"Timer", 0, "SetTimer:1", "Too many clocks or timers! Fail to set timer"},
        FailureCase{"TimerRegionMode", 2, "SetTimer:1",
                    "Too many clocks or timers! Fail to set timer"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Has no mode, unlike FailureCase, because the test runs each of these in mode 2.
struct PaintCase {
  const char* name;
  const char* faults;
  const char* text;
};

void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }

// The first paint fails: the box is shown over the cat, then the program ends.
class PaintFailureTest : public DesktopTest, public testing::WithParamInterface<PaintCase> {};

// The cat may rightly be on screen here, so mapped windows are not watched; only the box's text
// and the exit code count.
TEST_P(PaintFailureTest, ShowsItsTextAndEndsWithZero) {
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {2, 0, 0, 0, 0, kSlowestTimer},
                        {std::string("TAZU_FAULTS=") + GetParam().faults}));
  const XId box = WaitForBox();
  ASSERT_NE(box, 0u) << run.Output();
  EXPECT_EQ(BoxText(box), GetParam().text);
  AnswerBox(box);
  ASSERT_TRUE(run.Ended(5s)) << "the program goes on after the box";
  EXPECT_EQ(run.process.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paints, PaintFailureTest,
    testing::Values(
        PaintCase{"NoDrawingContext", "BeginPaint:1", "Fail to identify the window for painting"},
        PaintCase{"FrameCopy", "BitBlt:2", "Insufficient memory, fail to continue painting"}),
    [](const testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

// Without any X display the program says how to get one, and ends with 0.
class NoDisplayTest : public DesktopTest {};

TEST_F(NoDisplayTest, SaysSoOnStandardErrorAndEndsWithZero) {
  TazuRun run;
  DesktopSession none;
  // This session is never started: only its name is set, which gives the program DISPLAY=:9999.
  // With no display and no log directory of its own, its Stop has nothing to close or delete.
  none.display_name = ":9999";
  ASSERT_TRUE(run.Start(none, {}));
  ASSERT_TRUE(run.Ended(10s));
  EXPECT_EQ(run.process.exit_code, 0);
  EXPECT_NE(run.Output().find("No X display"), std::string::npos) << run.Output();
}

}  // namespace

namespace {

class ScreenReadTest : public DesktopTest {};

// A server that refuses every read of the screen (Xwayland does) is said so
// once on standard error, not at every paint; the cat stays and goes on.
TEST_F(ScreenReadTest, ARefusedReadIsSaidOnceAndTheCatGoesOn) {
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  // Only the first four reads are refused, which is enough to show that a repeated refusal is not
  // reported again.
  ASSERT_TRUE(run.Start(desktop, {0, 0, 0, 0, 0, 50},
                        {"TAZU_FAULTS=ReadScreen:1,ReadScreen:2,ReadScreen:3,ReadScreen:4"}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  // The condition is never true, so this is a plain pause: 1000 ms at 50 ms a tick gives the
  // twenty ticks, well past the four refused reads.
  WaitUntil([] { return false; }, 1s);  // twenty ticks, each painting over a read
  EXPECT_FALSE(HasExited(run.process)) << run.Output();
  EXPECT_NE(FindCatWindow(desktop), 0u);
  const std::string output = run.Output();
  const std::string said = "the X server refuses to let the screen be read";
  const size_t first = output.find(said);
  // This must end the test when the message is missing: npos + 1 wraps to 0, and the search below
  // would then find nothing and pass.
  ASSERT_NE(first, std::string::npos) << output;
  EXPECT_EQ(output.find(said, first + 1), std::string::npos) << output;
}

}  // namespace
