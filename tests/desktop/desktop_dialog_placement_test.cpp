// Where the dialogs open: beside the cat, never over it, with their whole
// frame (the manager's title bar included) on the screen, wherever the cat
// stands; and where a message box of the Options dialog opens.
#include <cstdlib>
#include <ostream>
#include <tuple>

#include "desktop_dialog_fixture.h"

namespace {

struct CatPlace {
  const char* name;
  TazuSettings settings;  // margins that keep a still cat in a corner or at an edge
};

void PrintTo(const CatPlace& c, std::ostream* out) { *out << c.name; }

// One dialog of one cat each: a place and whether it is About.
class DialogPlacementTest : public DialogsTest,
                            public testing::WithParamInterface<std::tuple<CatPlace, bool>> {};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool OnScreen(const ScreenRect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= kScreenWidth && r.y + r.height <= kScreenHeight;
}

std::string Describe(const ScreenRect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
         "+" + std::to_string(r.y);
}

TEST_P(DialogPlacementTest, OpensBesideTheCatWhollyOnTheScreen) {
  const auto& [place, about] = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartCat(place.settings));
  const XId dialog = about ? OpenAbout() : OpenOptions();
  ASSERT_NE(dialog, 0u) << run.Output();
  const ScreenRect at = WindowRect(desktop, cat);
  ScreenRect frame;
  // The manager may still be framing it: its final place is waited for.
  EXPECT_TRUE(WaitUntil(
      [&] {
        frame = WindowRect(desktop, TopLevelOf(desktop, dialog));
        return !Overlap(frame, at) && OnScreen(frame);
      },
      3s))
      << "the dialog's frame " << Describe(frame) << ", the cat " << Describe(at);
}

// The cat's room is 20 pixels each way, in a corner or in the middle of an
// edge; the still cat stands where it started.
constexpr int kFarX = kScreenWidth - 50 - 20;
constexpr int kFarY = kScreenHeight - 50 - 20;
constexpr int kMidX = kFarX / 2;
constexpr int kMidY = kFarY / 2;

INSTANTIATE_TEST_SUITE_P(
    Places, DialogPlacementTest,
    testing::Combine(
        testing::Values(CatPlace{"TopLeft", {1, 0, 0, kFarY, kFarX, kSlowestTimer}},
                        CatPlace{"Top", {1, 0, kMidX, kFarY, kFarX - kMidX, kSlowestTimer}},
                        CatPlace{"TopRight", {1, 0, kFarX, kFarY, 0, kSlowestTimer}},
                        CatPlace{"Right", {1, kMidY, kFarX, kFarY - kMidY, 0, kSlowestTimer}},
                        CatPlace{"BottomRight", {1, kFarY, kFarX, 0, 0, kSlowestTimer}},
                        CatPlace{"Bottom", {1, kFarY, kMidX, 0, kFarX - kMidX, kSlowestTimer}},
                        CatPlace{"BottomLeft", {1, kFarY, 0, 0, kFarX, kSlowestTimer}},
                        CatPlace{"Left", {1, kMidY, 0, kFarY - kMidY, kFarX, kSlowestTimer}}),
        testing::Values(false, true)),
    [](const testing::TestParamInfo<std::tuple<CatPlace, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "About" : "Options");
    });

ScreenPoint Centre(const ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A message box of the Options dialog opens where Win32 puts one: centred
// on the work area of its owner's monitor (here the screen), whichever way
// the dialog stands. The bad entry is given with the keyboard alone: from
// the first tab stop (OK) a step back reaches the speed's box, the last tab
// stop on both platforms, where a letter makes it bad whether or not the
// step selected its text; Enter presses OK.
TEST_F(DialogsTest, AMessageBoxOfTheOptionsDialogOpensCentredOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(
      StartCat({1, 0, 0, kScreenHeight - 70, kScreenWidth - 70, kSlowestTimer}));
  const XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u) << run.Output();
  FocusDialog(dialog);
  for (const char* key : {"shift+Tab", "x", "Return"}) PressKey(desktop, key);
  const XId box = WaitForBox();
  ASSERT_NE(box, 0u) << "no box for a bad speed";
  const ScreenRect rect = WindowRect(desktop, box);
  const ScreenPoint centre = Centre(rect);
  // Within a title bar's height: Win32 centres the window with its caption,
  // our layer the client area.
  EXPECT_LE(std::abs(centre.x - kScreenWidth / 2), 16) << "box " << Describe(rect);
  EXPECT_LE(std::abs(centre.y - kScreenHeight / 2), 16) << "box " << Describe(rect);
  AnswerBox(box);
  EXPECT_TRUE(IsShown(desktop, dialog)) << "the dialog closed with the bad entry";
}

}  // namespace
