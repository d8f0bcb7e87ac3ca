// How the dialogs behave as windows on a managed desktop: moved by the
// manager, they still draw where they stand; the edit box's caret blinks
// only while it can be typed into; hover shows only under the pointer.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "desktop_dialog_fixture.h"

namespace {

constexpr uint32_t kButtonFace = 0xE1E1E1;
constexpr uint32_t kHotFace = 0xE5F1FB;

// The cat keeps to the top of the screen, where the dialog opens over it;
// dragged to the bottom, the dialog's old place no longer looks like it.
TEST_F(DialogsTest, AboutMovedByTheManagerDrawsItsLogoWhereItNowStands) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 480, 0, 100}));
  XId about = OpenAbout();
  ASSERT_NE(about, 0u) << run.Output();
  // The manager may still be placing it: the logo is looked for where the
  // dialog is at each look.
  AboutPlaces before;
  ASSERT_TRUE(WaitUntil(
      [&] {
        before = PlacesOf(desktop, about);
        return LogoMismatches(desktop, before) == 0;
      },
      5s));
  // Moved by more than the logo's height, down or, near the bottom, up.
  const int shift = before.logo.height + 10;
  const bool down = before.client.y + before.client.height + shift <= kScreenHeight;
  const int to_y = before.client.y + (down ? shift : -shift);
  ASSERT_TRUE(MoveFrame(about, before.client.x, to_y));
  ASSERT_TRUE(WaitUntil(
      [&] { return std::abs(WindowRect(desktop, about).y - before.client.y) >= shift; }, 5s));
  AboutPlaces after = PlacesOf(desktop, about);
  ASSERT_TRUE(after.logo_y >= before.logo_y + before.logo.height ||
              after.logo_y + after.logo.height <= before.logo_y)
      << "the old place is still covered";
  // Every tick draws the logo again, reading the dialog where it stands.
  EXPECT_TRUE(WaitUntil([&] { return LogoMismatches(desktop, after) == 0; }, 5s))
      << LogoMismatches(desktop, after) << " logo pixels show something else";
}

// The logo's black is drawn through to what the dialog itself shows there,
// its face: under a compositing manager too, where the screen beneath the
// dialog is the wallpaper. The dialog keeps the screen's visual.
TEST_F(DialogsTest, AboutUnderACompositorShowsTheDialogsFaceAroundTheLogo) {
  composited = true;
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, 100}));
  ASSERT_TRUE(SetTiledWallpaper(desktop));
  XId about = OpenAbout();
  ASSERT_NE(about, 0u) << run.Output();
  AboutPlaces p;
  EXPECT_TRUE(WaitForTheLogo(desktop, about, p))
      << LogoMismatches(desktop, p)
      << " logo pixels are not the logo's colours or, where it is black, the face";
  EXPECT_EQ(WindowDepth(desktop, about), 24);
  EXPECT_EQ(WindowDepth(desktop, cat), 32);
}

// The edit box's text area as the screen shows it.
Pixels EditArea(DesktopSession& desktop, const ScreenRect& box) {
  return GrabScreen(desktop, {box.x + 3, box.y + 1, box.width - 6, box.height - 2});
}

int DarkPixels(const Pixels& area) {
  return static_cast<int>(std::count_if(area.rgb.begin(), area.rgb.end(),
                                        [](uint32_t rgb) { return (rgb & 0xFF) < 0x60; }));
}

struct Blink {
  std::vector<int64_t> toggles_ms;  // when the look changed, from the start
  std::set<int> dark_counts;        // the distinct looks, by their dark pixels
};

// Samples the box for `span`, noting when its look changes.
Blink WatchBlink(DesktopSession& desktop, const ScreenRect& box, std::chrono::milliseconds span) {
  Blink blink;
  const auto start = std::chrono::steady_clock::now();
  int last = -1;
  while (std::chrono::steady_clock::now() - start < span) {
    int dark = DarkPixels(EditArea(desktop, box));
    blink.dark_counts.insert(dark);
    if (last >= 0 && dark != last) {
      blink.toggles_ms.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
    }
    last = dark;
    struct timespec pause = {0, 15'000'000};
    nanosleep(&pause, nullptr);
  }
  return blink;
}

TEST_F(DialogsTest, TheCaretBlinksWhileTheDialogHasTheKeyboardAndShowsOnEachKey) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 480, 0, 150}));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  MoveFrame(dialog, 560, 400);  // below the cat's reach
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(desktop, dialog).y >= 400; }, 5s));
  ScreenRect box = WindowRect(desktop, Controls(dialog)[1002].window);
  MovePointer(desktop, box.x + box.width - 4, box.y + box.height / 2);
  ClickButton(desktop, 1);  // the caret after the text, nothing selected
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == 1002; }, 3s));
  MovePointer(desktop, 0, 767);

  Blink blink = WatchBlink(desktop, box, 2500ms);
  EXPECT_EQ(blink.dark_counts.size(), 2u) << "the caret on and off are the only looks";
  ASSERT_GE(blink.toggles_ms.size(), 3u) << "the caret does not blink";
  for (size_t i = 1; i < blink.toggles_ms.size(); ++i) {
    int64_t half = blink.toggles_ms[i] - blink.toggles_ms[i - 1];
    EXPECT_GT(half, 350) << "toggle " << i;
    EXPECT_LT(half, 800) << "toggle " << i;
  }
  const int on = *blink.dark_counts.rbegin();
  const int off = *blink.dark_counts.begin();

  // A key shows the caret at once and starts its blink over.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(WaitUntil([&] { return DarkPixels(EditArea(desktop, box)) == off; }, 2s));
    PressKey(desktop, "End");
    EXPECT_TRUE(WaitUntil([&] { return DarkPixels(EditArea(desktop, box)) == on; }, 250ms));
  }

  // Another window takes the keyboard: no caret, no blinking.
  XId other = CreatePlainWindow(desktop, {20, 400, 200, 150}, 0x336699);
  FocusWindow(desktop, other);
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(desktop) == other; }, 3s));
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(EditArea(desktop, box)) == off; }, 2s));
  Blink idle = WatchBlink(desktop, box, 1500ms);
  EXPECT_TRUE(idle.toggles_ms.empty()) << "the caret blinks in an inactive dialog";
  EXPECT_EQ(idle.dark_counts, std::set<int>{off});

  // Back to the dialog: the caret is there again and blinks.
  FocusDialog(dialog);
  EXPECT_TRUE(WaitUntil([&] { return DarkPixels(EditArea(desktop, box)) == on; }, 2s));
  EXPECT_FALSE(WatchBlink(desktop, box, 1500ms).toggles_ms.empty());
  DestroyPlainWindow(desktop, other);
}

// A point of the button's face away from its label and outlines.
uint32_t ButtonFace(DesktopSession& desktop, const ScreenRect& button) {
  return GrabScreen(desktop, {button.x + 2, button.y + button.height / 2, 1, 1}).At(0, 0);
}

TEST_F(DialogsTest, HoverIsClearedWhenThePointerLeavesAndWhenTheDialogLosesTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 480, 0, 150}));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  MoveFrame(dialog, 560, 400);
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(desktop, dialog).y >= 400; }, 5s));
  FocusDialog(dialog);
  const ScreenRect dialog_rect = WindowRect(desktop, dialog);
  const ScreenRect cancel = WindowRect(desktop, Controls(dialog)[2].window);
  const ScreenRect top_edit = WindowRect(desktop, Controls(dialog)[1002].window);
  ASSERT_EQ(ButtonFace(desktop, cancel), kButtonFace);

  struct Leave {
    const char* how;
    int x;
    int y;
  };
  const Leave leaves[] = {
      {"onto the dialog's face", cancel.x - 8, cancel.y + cancel.height / 2},
      {"onto an edit box", top_edit.x + 4, top_edit.y + top_edit.height / 2},
      {"out of the dialog", dialog_rect.x - 30, dialog_rect.y + dialog_rect.height + 20},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.how);
    MovePointer(desktop, cancel.x + cancel.width / 2, cancel.y + cancel.height / 2);
    ASSERT_TRUE(WaitUntil([&] { return ButtonFace(desktop, cancel) == kHotFace; }, 3s));
    MovePointer(desktop, leave.x, leave.y);
    EXPECT_TRUE(WaitUntil([&] { return ButtonFace(desktop, cancel) == kButtonFace; }, 3s));
  }

  // The pointer stays on the button while another window takes the keyboard.
  MovePointer(desktop, cancel.x + cancel.width / 2, cancel.y + cancel.height / 2);
  ASSERT_TRUE(WaitUntil([&] { return ButtonFace(desktop, cancel) == kHotFace; }, 3s));
  XId other = CreatePlainWindow(desktop, {20, 400, 200, 150}, 0x336699);
  FocusWindow(desktop, other);
  ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(desktop) == other; }, 3s));
  EXPECT_TRUE(WaitUntil([&] { return ButtonFace(desktop, cancel) == kButtonFace; }, 3s));
  DestroyPlainWindow(desktop, other);
}

}  // namespace
