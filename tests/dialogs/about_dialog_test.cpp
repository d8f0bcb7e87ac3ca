// The About dialog through its procedure: opening and its failures, the
// logo and the composed scene as they reach the dialog, the tick, closing.
// The logo, film and hole are the program's own pictures; the cat comes
// from the render tests' colour sheet.
#include "dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../render/test_sheets.h"
#include "base/shared_state.h"
#include "dialog_stand_ins.h"
#include "dialogs/about_scene.h"
#include "dialogs/dialog_list.h"
#include "dialogs/film_strip.h"
#include "platform/fault/fault_injection.h"
#include "platform/gdi/dib_file.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resources/resource_table.h"
#include "render/character.h"
#include "render/surfaces.h"
#include "script/script_loader.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"

namespace {

// Where a 446 by 386 client area puts things.
constexpr int kSceneX = 335, kSceneY = 164;
// Centres the 315-pixel logo in the 446-pixel client width: the 131 pixels left over, halved and
// rounded down, give 65.
constexpr int kLogoX = 65, kLogoY = 16;

// Decodes a bitmap resource with ReadDib, so that the expected pixels come from the picture itself
// and not from what the dialog has drawn.
DibPicture Resource(int number) {
  DibPicture picture;
  ReadDib(FindResourceData(kBitmapResource, number), picture);
  return picture;
}

// Pixels lie row after row, so (2, 1) of the 315-pixel-wide logo is element 317. There is no
// bounds check: the caller keeps x and y inside the picture.
uint32_t At(const DibPicture& picture, int x, int y) {
  return picture.colors[static_cast<size_t>(y * picture.width + x)];
}

// Sets up the globals the dialog works on, then calls its procedure directly with Send and judges
// it by the recorded calls, the client pixels and about_scene. A test calls Open before Send,
// because Open supplies the window handle.
class AboutDialogTest : public testing::Test {
 protected:
  HWND dialog = nullptr;
  HBITMAP sheet = nullptr;
  int objects_before = 0;

  void SetUp() override {
    SetStartupInputs();
    ASSERT_EQ(LoadScript(), 1);
    // The sheet is 500 pixels wide and a cat cell is 50, so it holds 10 cells a row. sheet_columns
    // below must agree, or cell numbers would lead to the wrong pictures.
    InstallTestColourSheet(500, 850);
    sheet = LoadBitmapA(nullptr, MAKEINTRESOURCEA(103));
    sheet_surface = CreateCompatibleDC(nullptr);
    SelectObject(sheet_surface, sheet);
    sheet_columns = 10;
    ClearDialogCalls();
    ClearRecordedBoxes();
    main_window = FakeWindow(0);
    halted = 0;
    // The strip's phase outlives a closed dialog, so it is put back to 0 here; otherwise a test
    // would start from the phase the one before it left.
    about_scene.strip_offset = 0;
    // Counted after the sheet and its device context were made, so that both belong to the
    // baseline.
    objects_before = LiveGdiObjectCount();
  }
  void TearDown() override {
    // A test that closed the dialog, or whose opening failed, has left about_open at 0, and the
    // window is not destroyed a second time.
    if (about_open) DestroyWindow(dialog);
    // This must come before the sheet and its context are deleted, since the baseline includes
    // them. It makes each test of this fixture a leak check as well.
    EXPECT_EQ(LiveGdiObjectCount(), objects_before);
    // The context goes before the bitmap: GDI does not delete a bitmap that is still selected into
    // a device context.
    DeleteDC(sheet_surface);
    DeleteObject(sheet);
    sheet_surface = nullptr;
    FreeScript();
    RemoveTestSheets();
    // Lifts the test's fault plan so that it does not reach into the next test. The loop after it
    // takes entries off the head of the list until none is left.
    FaultSetPlan(nullptr);
    while (dialog_list != nullptr) UnregisterDialog(dialog_list->dialog);
    about_open = 0;
    main_window = nullptr;
    halted = 0;
  }
  // Takes the newest created window, as a test may open the dialog more than once. The handle
  // comes from the record, so it can still be compared after a failed opening has destroyed the
  // window. A failed ASSERT here leaves only this helper, not the test that called it.
  void Open() {
    CreateAboutDialog(main_window);
    ASSERT_FALSE(RecordedDialogCalls().created.empty());
    dialog = RecordedDialogCalls().created.back().dialog;
  }
  INT_PTR Send(UINT message, WPARAM wparam = 0) {
    return AboutDialogProc(dialog, message, wparam, 0);
  }
  // Chooses the cat's picture for the next paint. The action counts from 0, so 2 is the script's
  // dialog action 3. Tests call this after Open, which is expected to leave the frame at 0.
  void Show(int32_t action, int32_t frame) {
    animation_context->dialog_action = action;
    animation_context->dialog_frame = frame;
  }
};

TEST_F(AboutDialogTest, OpeningPreparesTheSceneAndStartsItsTimer) {
  Open();
  const CreatedDialog& created = RecordedDialogCalls().created[0];
  EXPECT_EQ(created.template_name, MAKEINTRESOURCEA(104));
  EXPECT_EQ(created.owner, main_window);
  EXPECT_EQ(created.procedure, &AboutDialogProc);
  EXPECT_EQ(about_open, 1);
  ASSERT_NE(dialog_list, nullptr);
  EXPECT_EQ(dialog_list->dialog, dialog);
  ASSERT_EQ(RecordedDialogCalls().timers_set.size(), 1u);
  const TimerCall& timer = RecordedDialogCalls().timers_set[0];
  EXPECT_EQ(timer.window, dialog);
  EXPECT_EQ(timer.id, 1u);
  EXPECT_EQ(timer.period_ms, 225u);
  const AboutScene& s = about_scene;
  EXPECT_EQ(s.client_width, kClientWidth);
  EXPECT_EQ(s.client_height, kClientHeight);
  EXPECT_EQ(s.scene_x, kSceneX);
  EXPECT_EQ(s.scene_y, kSceneY);
  EXPECT_EQ(s.logo_width, 315);
  EXPECT_EQ(s.logo_height, 137);
  EXPECT_EQ(s.film_width, 76);
  EXPECT_EQ(s.film_height, 70);
  EXPECT_EQ(s.hole_width, 7);
  EXPECT_EQ(s.hole_height, 5);
  // Stays 1 until the first WM_PAINT; while it is 1, a tick does not advance the cat.
  EXPECT_EQ(s.scene_unpainted, 1);
  EXPECT_EQ(animation_context->dialog_frame, 0);
  EXPECT_TRUE(RecordedBoxes().empty());
}

// The template's own texts stay for the built-in cat; a character's name
// and credit line replace them.
TEST_F(AboutDialogTest, ACharactersNameAndCreditReplaceOurs) {
  Open();
  // Both character strings are empty at this point, so opening sets no text at all.
  EXPECT_TRUE(RecordedDialogCalls().texts_set.empty());
  DestroyWindow(dialog);
  std::snprintf(character_name, sizeof character_name, "%s", "Mochi");
  std::snprintf(character_credit, sizeof character_credit, "%s", "Drawn by A. Painter");
  Open();
  // The strings are globals, so they are emptied as soon as the dialog has used them, before the
  // checks and the tests that follow.
  character_name[0] = character_credit[0] = '\0';
  EXPECT_EQ(RecordedDialogCalls().texts_set, (std::vector<int>{1010, 1011}));
  EXPECT_EQ(RecordedDialogCalls().texts[1010], "Mochi");
  EXPECT_EQ(RecordedDialogCalls().texts[1011], "Drawn by A. Painter");
}

TEST_F(AboutDialogTest, TheSceneTicksAtHalfAsSlowAgainAsTheCat) {
  // SetUp has already loaded a script with the default inputs. It is freed and loaded again so
  // that the interval of 15 takes effect.
  FreeScript();
  SetStartupInputs(1024, 768, {0, 0, 0, 0}, 15);
  ASSERT_EQ(LoadScript(), 1);
  Open();
  ASSERT_EQ(RecordedDialogCalls().timers_set.size(), 1u);
  // One and a half times 15 is 22.5, cut to 22 whole milliseconds.
  EXPECT_EQ(RecordedDialogCalls().timers_set[0].period_ms, 22u);
}

// A plan names a call and which occurrence of it fails, with the resource number after # where
// given: GetObjectA:2 is the second GetObjectA, the one for bitmap 111.
struct OpeningFailure {
  const char* plan;
  const char* text;
};

class AboutOpeningFailureTest : public AboutDialogTest,
                                public testing::WithParamInterface<OpeningFailure> {};

// Every failure ends the program: the dialog goes first, then the cat
// window, and whatever had been made is released.
TEST_P(AboutOpeningFailureTest, ReportsItAndClosesEverything) {
  // Set only now, because SetUp itself needs LoadBitmapA and CreateCompatibleDC to succeed.
  FaultSetPlan(GetParam().plan);
  Open();
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  const RecordedBox& box = RecordedBoxes()[0];
  EXPECT_EQ(box.text, GetParam().text);
  EXPECT_EQ(box.owner, main_window);
  EXPECT_EQ(box.caption, "Tazu");
  EXPECT_EQ(box.type, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(halted, 1);
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{dialog, main_window}));
  EXPECT_EQ(dialog_list, nullptr);
  // With about_open at 0, TearDown destroys nothing more, so its object count shows whether the
  // steps before the failing one were undone.
  EXPECT_EQ(about_open, 0);
}

constexpr char kNoBitmap[] = "Fail to load bitmap image";
constexpr char kNoPicture[] = "Insufficient memory to create bitmap image";
constexpr char kNoContext[] = "Insufficient memory to create memory device";

// The cases follow the order of opening. A late one such as CreateCompatibleDC:7 fails when six
// contexts already exist, which tests the release of a half-made scene.
INSTANTIATE_TEST_SUITE_P(
    Steps, AboutOpeningFailureTest,
    testing::Values(
        OpeningFailure{"GetWindowDC:1", "Fail to identify the dialog window"},
        OpeningFailure{"LoadBitmapA#110:1", kNoBitmap}, OpeningFailure{"GetObjectA:1", kNoBitmap},
        OpeningFailure{"CreateBitmap:1", kNoPicture},
        OpeningFailure{"LoadBitmapA#111:1", kNoBitmap}, OpeningFailure{"GetObjectA:2", kNoBitmap},
        OpeningFailure{"LoadBitmapA#112:1", kNoBitmap}, OpeningFailure{"GetObjectA:3", kNoBitmap},
        OpeningFailure{"CreateBitmap:2", kNoPicture},
        OpeningFailure{"CreateCompatibleBitmap:1", kNoPicture},
        OpeningFailure{"CreateCompatibleBitmap:2", kNoPicture},
        OpeningFailure{"CreateCompatibleDC:1", kNoContext},
        OpeningFailure{"CreateCompatibleDC:7", kNoContext},
        OpeningFailure{"SetTimer:1", "Too many clocks or timers! Fail to set timer"}));

// The cat window, and the dialog with it, are gone before the scene was
// made: nothing of an earlier opening is released twice.
TEST_F(AboutDialogTest, NoMemoryForTheListEndsTheProgram) {
  Open();
  // A complete opening and closing first, so that about_scene has been used once when the second
  // opening fails early.
  Send(WM_COMMAND, IDOK);
  ClearDialogCalls();
  FaultSetPlan("AllocOrQuit:1");
  Open();
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{"Out of memory"}));
  // The reverse of the order after a failed scene step: here the cat window is destroyed first and
  // takes the dialog it owns with it.
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{main_window, dialog}));
  EXPECT_TRUE(RecordedDialogCalls().timers_set.empty());
  EXPECT_EQ(dialog_list, nullptr);
  EXPECT_EQ(about_open, 0);
}

TEST_F(AboutDialogTest, TheLogoShowsTheDialogThroughItsBlackPixels) {
  Open();
  Send(WM_PAINT);
  const DibPicture logo = Resource(110);
  // Counts the see-through pixels; a logo without black would pass the loop and prove nothing
  // about transparency.
  int black = 0;
  for (int y = 0; y < logo.height; ++y) {
    for (int x = 0; x < logo.width; ++x) {
      const uint32_t colour = At(logo, x, y);
      black += colour == 0;
      ASSERT_EQ(ClientPixel(kLogoX + x, kLogoY + y), colour == 0 ? kDialogFace : colour)
          << x << "," << y;
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_EQ(ClientPixel(kLogoX - 1, kLogoY), kDialogFace);
}

// The scene as it should look: the film, the holes of this phase cut to
// the film, and the cat's non-cyan pixels.
std::vector<uint32_t> ExpectedScene(int32_t phase, int32_t image) {
  const DibPicture film = Resource(111);
  const DibPicture hole = Resource(112);
  std::vector<uint32_t> scene = film.colors;
  // Holes repeat every 10 rows, starting one pitch above the film so that a hole partly scrolled
  // in at the top is included. Phase 8 gives tops of -2, 8, 18 and so on to 68: the first shows
  // its last three rows, the last its first two.
  for (int32_t top = phase - 10; top < 70; top += 10) {
    for (int y = 0; y < hole.height; ++y) {
      if (top + y < 0 || top + y >= 70) continue;
      for (int x = 0; x < hole.width; ++x) {
        // Each hole is drawn in both edge columns. Being 7 wide, they cover x 2 to 8 and 67 to 73,
        // clear of the cat's 13 to 62.
        for (int column : {2, 67}) scene[(top + y) * 76 + column + x] = At(hole, x, y);
      }
    }
  }
  // Image numbers count from 1, and a negative one means mirrored: -16 is cell 15 read from right
  // to left, so x 0 takes source column 49.
  const int cell = std::abs(image) - 1;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      const int source_x = image < 0 ? 49 - x : x;
      if (!TestCatPixel(cell, source_x, y)) continue;
      // The 50 by 50 cell sits at (13, 10), which centres it in the 76 by 70 film.
      scene[(10 + y) * 76 + 13 + x] = TestCatColour(cell, source_x, y);
    }
  }
  return scene;
}

// Reads the scene back row by row, in the same order as ExpectedScene, so that the two vectors can
// be compared directly.
std::vector<uint32_t> PaintedScene() {
  std::vector<uint32_t> scene;
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 76; ++x) scene.push_back(ClientPixel(kSceneX + x, kSceneY + y));
  }
  return scene;
}

struct SceneCase {
  int32_t phase;
  int32_t frame;  // of dialog action 3: "2,r16,..."
  int32_t image;
};

class AboutSceneTest : public AboutDialogTest, public testing::WithParamInterface<SceneCase> {};

TEST_P(AboutSceneTest, PaintComposesFilmHolesAndCat) {
  Open();
  // Set after Open and before the paint, so the phase comes from the case and not from ticks.
  about_scene.strip_offset = GetParam().phase;
  Show(2, GetParam().frame);
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(about_scene.scene_unpainted, 0);
  EXPECT_EQ(PaintedScene(), ExpectedScene(GetParam().phase, GetParam().image));
}

// The phases are those that ticks pass through from 0: 8, 6, 4, 2. The frames alternate, so plain
// image 2 and mirrored image 16 are both composed.
INSTANTIATE_TEST_SUITE_P(Phases, AboutSceneTest,
                         testing::Values(SceneCase{0, 0, 2}, SceneCase{8, 1, -16},
                                         SceneCase{6, 0, 2}, SceneCase{4, 1, -16},
                                         SceneCase{2, 0, 2}));

// At 192 dpi the dialog is twice the size, and so is every pixel of its
// pictures: the logo (wider here than the stand-in's client area, which
// stays the same, so at its left edge) and the composed scene, as far as
// the client area reaches.
TEST_F(AboutDialogTest, At192DpiTheLogoAndTheSceneAreDrawnTwiceAsLarge) {
  // Must be set before Open, because the scale is expected to be in place once the dialog has
  // opened.
  RecordedDialogCalls().dpi = 192;
  Open();
  EXPECT_EQ(about_scene.picture_scale, 2);
  Show(2, 0);
  EXPECT_EQ(Send(WM_PAINT), 0);
  const DibPicture logo = Resource(110);
  const int logo_x = LogoLeft(kClientWidth, 2 * logo.width);
  const std::vector<uint32_t> scene = ExpectedScene(0, 2);
  int wrong_logo = 0, wrong_scene = 0, scene_seen = 0;
  for (int y = 0; y < kClientHeight; ++y) {
    for (int x = 0; x < kClientWidth; ++x) {
      // Halving maps two client pixels to one picture pixel. Integer division rounds towards zero,
      // so x = 334 would also give sx = 0; the tests against kSceneX and kSceneY below keep such
      // pixels out.
      const int sx = (x - kSceneX) / 2, sy = (y - kSceneY) / 2;
      if (x >= kSceneX && y >= kSceneY && sx < 76 && sy < 70) {
        ++scene_seen;
        wrong_scene += ClientPixel(x, y) != scene[static_cast<size_t>(sy * 76 + sx)];
        continue;  // the scene, painted last, covers the logo here
      }
      const int lx = (x - logo_x) / 2, ly = (y - kLogoY) / 2;
      if (x >= logo_x && y >= kLogoY && lx < logo.width && ly < logo.height) {
        const uint32_t colour = At(logo, lx, ly);
        wrong_logo += ClientPixel(x, y) != (colour == 0 ? kDialogFace : colour);
      }
    }
  }
  EXPECT_EQ(wrong_logo, 0);
  EXPECT_EQ(wrong_scene, 0);
  // The doubled scene is 152 wide but only 446 - 335 = 111 columns fit, by 140 rows: 15540 pixels
  // seen, against the 10640 asked for.
  EXPECT_GT(scene_seen, 76 * 70 * 2) << "more of the scene than its own size";
  // A tick repaints the cat's cell and the hole columns, enlarged.
  RecordedDialogCalls().invalidated.clear();
  Send(WM_TIMER, 1);
  ASSERT_EQ(RecordedDialogCalls().invalidated.size(), 3u);
  const RECT cat = RecordedDialogCalls().invalidated[0];
  EXPECT_EQ(cat.left, kSceneX + 2 * 13);
  EXPECT_EQ(cat.top, kSceneY + 2 * 10);
  EXPECT_EQ(cat.right - cat.left, 100);
  EXPECT_EQ(cat.bottom - cat.top, 100);
}

TEST_F(AboutDialogTest, NothingIsPaintedOrTickedWhileHalted) {
  Open();
  // Halted only after opening, so the dialog is ready to paint and tick and the flag alone holds
  // it back.
  halted = 1;
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(Send(WM_TIMER, 1), 0);
  EXPECT_EQ(RecordedDialogCalls().paints, 0);
  EXPECT_EQ(ClientPixel(kSceneX, kSceneY), kDialogFace);
  EXPECT_EQ(about_scene.scene_unpainted, 1);
  EXPECT_EQ(about_scene.strip_offset, 0);
  EXPECT_TRUE(RecordedDialogCalls().invalidated.empty());
}

TEST_F(AboutDialogTest, NoPaintContextIsReported) {
  Open();
  FaultSetPlan("BeginPaint:1");
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(RecordedTexts(),
            (std::vector<std::string>{"Fail to identify the dialog window for painting"}));
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{dialog, main_window}));
}

// Until the first paint the holes scroll but the cat keeps its first image.
TEST_F(AboutDialogTest, ATickScrollsTheHolesAndMovesTheCatOnlyOnceShown) {
  Open();
  Show(2, 0);
  EXPECT_EQ(Send(WM_TIMER, 1), 0);
  // A tick moves the phase back by 2 within the 10-row pitch, so 0 wraps round to 8 and the next
  // tick gives 6.
  EXPECT_EQ(about_scene.strip_offset, 8);
  EXPECT_EQ(animation_context->dialog_frame, 0);
  const std::vector<RECT>& rects = RecordedDialogCalls().invalidated;
  ASSERT_EQ(rects.size(), 3u);
  // The cat's cell comes first, then the two hole columns over the film's full height of 70; the
  // rest of the film does not change and is left alone.
  const RECT expected[3] = {{kSceneX + 13, kSceneY + 10, kSceneX + 63, kSceneY + 60},
                            {kSceneX + 2, kSceneY, kSceneX + 9, kSceneY + 70},
                            {kSceneX + 67, kSceneY, kSceneX + 74, kSceneY + 70}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rects[i].left, expected[i].left) << i;
    EXPECT_EQ(rects[i].top, expected[i].top) << i;
    EXPECT_EQ(rects[i].right, expected[i].right) << i;
    EXPECT_EQ(rects[i].bottom, expected[i].bottom) << i;
  }
  EXPECT_EQ(RecordedDialogCalls().updates, 1);
  // This paint clears scene_unpainted, which lets the next tick move the cat on to frame 1.
  Send(WM_PAINT);
  Send(WM_TIMER, 1);
  EXPECT_EQ(animation_context->dialog_frame, 1);
  EXPECT_EQ(about_scene.strip_offset, 6);
}

TEST_F(AboutDialogTest, TheStripKeepsItsPhaseFromOneOpeningToTheNext) {
  Open();
  // Three ticks take the phase from 0 through 8 and 6 to 4.
  for (int tick = 0; tick < 3; ++tick) Send(WM_TIMER, 1);
  EXPECT_EQ(Send(WM_COMMAND, IDOK), 1);
  EXPECT_EQ(about_open, 0);
  EXPECT_EQ(dialog_list, nullptr);
  EXPECT_EQ(about_scene.strip_offset, 4);
  Open();
  EXPECT_EQ(about_scene.strip_offset, 4);
  Send(WM_TIMER, 1);
  EXPECT_EQ(about_scene.strip_offset, 2);
}

TEST_F(AboutDialogTest, OkAndCancelCloseAndStopTheTimer) {
  for (WPARAM command : {WPARAM{IDOK}, WPARAM{IDCANCEL}}) {
    // Empties the record, so that the counts below belong to this round's opening and closing
    // alone.
    ClearDialogCalls();
    Open();
    EXPECT_EQ(Send(WM_COMMAND, command), 1);
    EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{dialog}));
    ASSERT_EQ(RecordedDialogCalls().timers_killed.size(), 1u);
    EXPECT_EQ(RecordedDialogCalls().timers_killed[0].window, dialog);
    EXPECT_EQ(RecordedDialogCalls().timers_killed[0].id, 1u);
    EXPECT_EQ(about_open, 0);
    EXPECT_EQ(dialog_list, nullptr);
    // Checked in each round, so a leak is tied to the command that caused it.
    EXPECT_EQ(LiveGdiObjectCount(), objects_before);
  }
}

TEST_F(AboutDialogTest, AnyOtherCommandDoesNothing) {
  Open();
  EXPECT_EQ(Send(WM_COMMAND, 3), 0);
  // The high word of wparam is the notification code. With 1 there the message is not a plain
  // click on OK, although the low word is still IDOK.
  EXPECT_EQ(Send(WM_COMMAND, MAKELPARAM(IDOK, 1)), 0);
  EXPECT_EQ(about_open, 1);
  EXPECT_TRUE(RecordedDialogCalls().destroyed.empty());
}

TEST_F(AboutDialogTest, GoingWithTheCatWindowReleasesAndUnlistsIt) {
  Open();
  // The dialog gets no command here; it goes because its owner does, and must still stop its
  // timer, leave the list and release its objects.
  DestroyWindow(main_window);
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{main_window, dialog}));
  EXPECT_EQ(RecordedDialogCalls().timers_killed.size(), 1u);
  EXPECT_EQ(dialog_list, nullptr);
  EXPECT_EQ(about_open, 0);
  EXPECT_EQ(LiveGdiObjectCount(), objects_before);
}

}  // namespace
