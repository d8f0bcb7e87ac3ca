// The Options and About dialogs on a real desktop: opened from the cat's
// menu, driven with the keyboard and the mouse, checked by what the
// controls' windows publish, the settings file and the screen.
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "desktop_dialog_fixture.h"

namespace {

const TazuSettings kSaved{2, 10, 20, 30, 40, 250};

// The cat keeps below its top margin, wherever it starts; the dialog is
// moved above that line to leave the cat's menu in reach.
TEST_F(DialogsTest, OptionShowsTheSavedValuesAndOpensOnlyOnce) {
  constexpr int kTop = 400;
  ASSERT_NO_FATAL_FAILURE(StartCat({2, kTop, 20, 30, 40, 250}));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u) << run.Output();
  std::map<int, ControlView> controls = Controls(dialog);
  EXPECT_EQ(controls[1002].text, "400");  // top
  EXPECT_EQ(controls[1003].text, "20");   // left
  EXPECT_EQ(controls[1004].text, "30");   // bottom
  EXPECT_EQ(controls[1005].text, "40");   // right
  EXPECT_EQ(controls[1007].text, "250");
  EXPECT_FALSE(controls[1000].checked);
  EXPECT_TRUE(controls[1001].checked);  // mode 2
  EXPECT_FALSE(controls[1006].checked);
  EXPECT_TRUE(controls[1].focused) << "the first tab stop has the focus";
  ASSERT_TRUE(MoveFrame(dialog, 0, 0));
  ASSERT_TRUE(WaitUntil(
      [&] {
        ScreenRect rect = WindowRect(desktop, dialog);
        return rect.y + rect.height <= kTop;
      },
      5s))
      << "the dialog still reaches below the cat's top margin";
  ASSERT_TRUE(ChooseFromMenu("o"));
  EXPECT_FALSE(WaitUntil([&] { return ShownTitled(kOptionsTitle).size() > 1; }, 1s));
  EXPECT_EQ(ShownTitled(kOptionsTitle).size(), 1u);
}

TEST_F(DialogsTest, OkWritesAllSixKeysAndTheReopenedDialogShowsThem) {
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  Retype(dialog, 1002, "5");
  Retype(dialog, 1007, "300");
  ClickControl(dialog, 1006);  // mode 0
  EXPECT_TRUE(WaitUntil([&] { return Controls(dialog)[1006].checked; }, 3s));
  EXPECT_FALSE(Controls(dialog)[1001].checked);
  ClickControl(dialog, 1);
  ASSERT_TRUE(WaitGone(dialog));
  EXPECT_EQ(ReadFile(SettingsPath()),
            "[Setup]\nMode=0\nTop Margin=5\nBottom Margin=30\nLeft Margin=20\nRight Margin=40\n"
            "Timer=300\n");
  XId again = OpenOptions();
  ASSERT_NE(again, 0u);
  EXPECT_EQ(TextOf(again, 1002), "5");
  EXPECT_EQ(TextOf(again, 1007), "300");
  EXPECT_TRUE(Controls(again)[1006].checked);
}

// The button that was held lets the pointer go when it is released, not
// once the save it starts is over: meanwhile other programs take clicks.
TEST_F(DialogsTest, ThePointerIsFreeWhileTheSaveThatOkStartsRuns) {
  ASSERT_NO_FATAL_FAILURE(
      StartCatWithFile(SettingsText(kSaved), {"LD_PRELOAD=" TAZU_SLOW_SAVE_LIBRARY}));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  Retype(dialog, 1007, "300");
  ClickControl(dialog, 1);
  const std::string saving = SettingsPath() + ".saving";
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saving); }, 5s)) << run.Output();
  EXPECT_TRUE(CanGrabPointer(desktop)) << "the program still holds the pointer";
  ASSERT_TRUE(WaitGone(dialog));
  EXPECT_NE(ReadFile(SettingsPath()).find("Timer=300"), std::string::npos);
}

TEST_F(DialogsTest, EnterSavesAndAHandEditedFileKeepsItsOtherLines) {
  ASSERT_NO_FATAL_FAILURE(StartCatWithFile(
      "; my notes\n[Setup]\nMode=1\nTop Margin=0\nColour=ginger\n[Other]\nKey=kept\n"));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  Retype(dialog, 1005, "7");
  FocusDialog(dialog);
  PressKey(desktop, "Return");
  ASSERT_TRUE(WaitGone(dialog));
  std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("; my notes"), std::string::npos) << file;
  EXPECT_NE(file.find("Colour=ginger"), std::string::npos) << file;
  EXPECT_NE(file.find("[Other]\nKey=kept"), std::string::npos) << file;
  EXPECT_NE(file.find("Right Margin=7"), std::string::npos) << file;
  EXPECT_NE(file.find("Timer="), std::string::npos) << file;
}

// Moves and image changes of the cat seen while polling for `span`: a move
// and its new shape may be seen apart, two for one tick.
int CatChanges(DesktopSession& desktop, XId cat, std::chrono::milliseconds span) {
  int changes = 0;
  ScreenRect place = WindowRect(desktop, cat);
  std::vector<ScreenRect> shape = ShapeRectangles(desktop, cat, false);
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    struct timespec pause = {0, 10'000'000};
    nanosleep(&pause, nullptr);
    ScreenRect now = WindowRect(desktop, cat);
    std::vector<ScreenRect> now_shape = ShapeRectangles(desktop, cat, false);
    changes += (now != place ? 1 : 0) + (now_shape != shape ? 1 : 0);
    place = now;
    shape = now_shape;
  }
  return changes;
}

// The left column of sprocket holes as the film shows it at `phase`: the
// film's own pixels, and the hole every 10 rows from phase - 10, cut off at
// the film's edges.
std::vector<uint32_t> HoleColumn(int phase) {
  DibPicture film, hole;
  ReadDib(FindResourceData(kBitmapResource, 111), film);
  ReadDib(FindResourceData(kBitmapResource, 112), hole);
  std::vector<uint32_t> column;
  for (int y = 0; y < film.height; ++y) {
    for (int x = 0; x < hole.width; ++x) column.push_back(film.colors[y * film.width + 2 + x]);
  }
  for (int top = phase - 10; top < film.height; top += 10) {
    for (int row = 0; row < hole.height; ++row) {
      if (top + row < 0 || top + row >= film.height) continue;
      for (int x = 0; x < hole.width; ++x) {
        column[(top + row) * hole.width + x] = hole.colors[row * hole.width + x];
      }
    }
  }
  return column;
}

// The phase the About dialog's strip shows now; -1 when it shows none.
int PhaseShown(DesktopSession& desktop, XId about) {
  AboutPlaces p = PlacesOf(desktop, about);
  Pixels shown = GrabScreen(desktop, {p.scene_x + 2, p.scene_y, 7, 70});
  for (int phase : {0, 2, 4, 6, 8}) {
    if (shown.rgb == HoleColumn(phase)) return phase;
  }
  return -1;
}

// At 1000 ms a tick the cat changes at most twice a second and the About
// scene ticks every 1500 ms; at 10 ms both would change many times a second.
TEST_F(DialogsTest, AfterSavingAnotherSpeedTheCatKeepsItsOwnAndTheDialogShowsTheNew) {
  still_cat = false;  // its changes are what is counted
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 480, 0, 1000}));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  MoveFrame(dialog, 560, 400);  // below the cat's reach
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(desktop, dialog).y >= 400; }, 5s));
  Retype(dialog, 1007, "10");
  ClickControl(dialog, 1);
  ASSERT_TRUE(WaitGone(dialog));
  ASSERT_NE(ReadFile(SettingsPath()).find("Timer=10\n"), std::string::npos);
  EXPECT_LE(CatChanges(desktop, cat, 4s), 10) << "the cat took on the saved speed";
  XId about = OpenAbout();
  ASSERT_NE(about, 0u);
  ASSERT_TRUE(WaitUntil([&] { return PhaseShown(desktop, about) >= 0; }, 5s));
  std::vector<int> phases{PhaseShown(desktop, about)};
  const auto end = std::chrono::steady_clock::now() + 3s;
  while (std::chrono::steady_clock::now() < end) {
    int phase = PhaseShown(desktop, about);
    if (phase >= 0 && phase != phases.back()) phases.push_back(phase);
  }
  EXPECT_LE(phases.size(), 4u) << "the scene took on the saved speed";
  FocusDialog(about);
  PressKey(desktop, "Escape");
  ASSERT_TRUE(WaitGone(about));
  XId again = OpenOptions();
  ASSERT_NE(again, 0u);
  EXPECT_EQ(TextOf(again, 1007), "10");
}

// A cat killed while its About box is the active window leaves the root
// naming that dead window active. The next cat's connection takes the dead
// one's place, so its windows get the same ids, and its own About box is
// then the window the root names: it still takes its keys.
TEST_F(DialogsTest, AnAboutBoxWithTheIdOfADeadActiveWindowTakesItsKeys) {
  ASSERT_NO_FATAL_FAILURE(StartCat({}));
  const XId first = OpenAbout();
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(WaitUntil([&] { return ActiveWindow(desktop) == first; }, 5s));
  kill(run.process.pid, SIGKILL);
  ASSERT_TRUE(WaitUntil([&] { return !Exists(desktop, first); }, 5s));
  TazuRun next;
  ASSERT_TRUE(next.Start(desktop, {}, CatEnvironment()));
  ASSERT_NE(cat = WaitForCat(), 0u) << next.Output();
  const XId about = OpenAbout();
  ASSERT_EQ(about, first) << "the second cat's windows have ids of their own: nothing to show";
  FocusDialog(about);
  PressKey(desktop, "Escape");
  EXPECT_TRUE(WaitGone(about)) << "the About box took no keys";
}

// The scene ticks every 1500 ms: there is time to look between ticks.
TEST_F(DialogsTest, TheStripGoesOnFromItsPhaseWhenAboutOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 480, 0, 0, 0, 1000}));
  XId about = OpenAbout();
  ASSERT_NE(about, 0u);
  int first = -1;
  ASSERT_TRUE(WaitUntil([&] { return (first = PhaseShown(desktop, about)) >= 0; }, 5s));
  EXPECT_EQ(first, 0) << "a fresh start shows the holes at phase 0";
  ASSERT_TRUE(WaitUntil([&] { return PhaseShown(desktop, about) == 8; }, 5s));
  const int closing = PhaseShown(desktop, about);
  FocusDialog(about);
  PressKey(desktop, "Escape");
  ASSERT_TRUE(WaitGone(about));
  about = OpenAbout();
  ASSERT_NE(about, 0u);
  int reopened = -1;
  ASSERT_TRUE(WaitUntil([&] { return (reopened = PhaseShown(desktop, about)) >= 0; }, 5s));
  // A tick may have come between the last look and the closing.
  EXPECT_TRUE(reopened == closing || reopened == (closing + 8) % 10)
      << "closed at " << closing << ", opened again at " << reopened;
}

TEST_F(DialogsTest, TextPastedFromAnotherProgramIsSavedAndCopiedTextReachesIt) {
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  // xclip holds the clipboard until someone else takes it.
  ASSERT_EQ(RunCommand({"sh", "-c", "printf ' 25\\n' | xclip -selection clipboard"},
                       {desktop.DisplayVariable()}),
            0);
  ClickControl(dialog, 1002);
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == 1002; }, 3s));
  PressKey(desktop, "ctrl+a");
  PressKey(desktop, "ctrl+v");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(dialog, 1002) == " 25"; }, 3s))
      << "pasted \"" << TextOf(dialog, 1002) << "\"";

  ClickControl(dialog, 1007);
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(dialog) == 1007; }, 3s));
  PressKey(desktop, "ctrl+a");
  PressKey(desktop, "ctrl+c");
  const std::string copied = run.directory + "/copied.txt";
  EXPECT_TRUE(WaitUntil(
      [&] {
        RunCommand({"sh", "-c", "xclip -o -selection clipboard > " + copied},
                   {desktop.DisplayVariable()}, 3s);
        return ReadFile(copied) == "250";
      },
      5s))
      << "xclip read \"" << ReadFile(copied) << "\"";

  ClickControl(dialog, 1);
  ASSERT_TRUE(WaitGone(dialog));
  EXPECT_NE(ReadFile(SettingsPath()).find("Top Margin=25\n"), std::string::npos)
      << ReadFile(SettingsPath());
}

struct BadEntry {
  int box;
  const char* text;
  const char* message;
};

constexpr const char* kBadMargin = "Invalid Margin Values !  Please Re-enter ..";
constexpr const char* kTooLarge = "Margin too large !  Please Re-enter ..";
constexpr const char* kBadSpeed = "Invalid Speed Value !  Please Re-enter ..";

// One program for all the cases: each bad entry is typed, refused and put
// back before the next.
TEST_F(DialogsTest, EachBadEntryShowsItsMessageKeepsTheTextAndWritesNothing) {
  const BadEntry cases[] = {
      {1002, "-5", kBadMargin},    {1003, "+5", kBadMargin},  {1004, "5a", kBadMargin},
      {1005, "1 2", kBadMargin},   {1002, "   ", kBadMargin}, {1003, "", kBadMargin},
      {1004, "00007", kBadMargin}, {1007, "9", kBadSpeed},    {1007, "1001", kBadSpeed},
      {1007, "", kBadSpeed},       {1002, "600", kTooLarge},  {1003, "9999", kTooLarge},
  };
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  std::filesystem::remove(SettingsPath());
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  for (const BadEntry& entry : cases) {
    SCOPED_TRACE(std::string("box ") + std::to_string(entry.box) + " \"" + entry.text + "\"");
    const std::string before = TextOf(dialog, entry.box);
    if (entry.box == 1002 && std::string(entry.text) == "600") Retype(dialog, 1004, "200");
    Retype(dialog, entry.box, entry.text);
    ClickControl(dialog, 1);
    EXPECT_EQ(AnswerTheBox(), entry.message);
    EXPECT_TRUE(IsShown(desktop, dialog));
    EXPECT_EQ(TextOf(dialog, entry.box), entry.text);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    Retype(dialog, entry.box, before);
    if (entry.box == 1002 && std::string(entry.text) == "600") Retype(dialog, 1004, "30");
  }
}

TEST_F(DialogsTest, ABadMarginAndABadSpeedShowOnlyTheMarginMessage) {
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  std::filesystem::remove(SettingsPath());
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  Retype(dialog, 1002, "x");
  Retype(dialog, 1007, "5");
  ClickControl(dialog, 1);
  EXPECT_EQ(AnswerTheBox(), kBadMargin);
  EXPECT_TRUE(WaitUntil([&] { return FindBoxWindows(desktop).empty(); }, 3s));
  EXPECT_FALSE(WaitForBox(1s)) << "a second box followed";
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(DialogsTest, OkUnchangedCancelEscapeAndTheCloseBoxWriteNothing) {
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  std::filesystem::remove(SettingsPath());
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  ClickControl(dialog, 1);
  ASSERT_TRUE(WaitGone(dialog)) << "OK without a change";
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way == 0 ? "Cancel" : way == 1 ? "Escape" : "close box");
    dialog = OpenOptions();
    ASSERT_NE(dialog, 0u);
    Retype(dialog, 1002, "3");
    if (way == 0) ClickControl(dialog, 2);
    if (way == 1) {
      FocusDialog(dialog);
      PressKey(desktop, "Escape");
    }
    if (way == 2) PressCloseBox(dialog);
    EXPECT_TRUE(WaitGone(dialog));
  }
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(DialogsTest, TabWalksTheControlsInTemplateOrder) {
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  FocusDialog(dialog);
  std::vector<int> walked{FocusedId(dialog)};
  for (int step = 0; step < 7; ++step) {
    int before = walked.back();
    PressKey(desktop, "Tab");
    WaitUntil([&] { return FocusedId(dialog) != before; }, 3s);
    walked.push_back(FocusedId(dialog));
  }
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 1002, 1003, 1004, 1005, 1007, 1}));
  PressKey(desktop, "shift+Tab");
  EXPECT_TRUE(WaitUntil([&] { return FocusedId(dialog) == 1007; }, 3s));
  // The arrows move the check within the radio buttons.
  ClickControl(dialog, 1000);
  ASSERT_TRUE(WaitUntil([&] { return Controls(dialog)[1000].checked; }, 3s));
  PressKey(desktop, "Down");
  EXPECT_TRUE(WaitUntil([&] { return Controls(dialog)[1001].checked; }, 3s));
  EXPECT_FALSE(Controls(dialog)[1000].checked);
}

TEST_F(DialogsTest, AnUnwritableFileGivesTheErrorBoxAndLosesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartCat(kSaved));
  // A directory where the file should be: no one can write it.
  std::filesystem::remove(SettingsPath());
  std::filesystem::create_directory(SettingsPath());
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  Retype(dialog, 1002, "11");
  ClickControl(dialog, 1);
  EXPECT_EQ(AnswerTheBox(), "Could not save the settings to " + SettingsPath());
  EXPECT_TRUE(IsShown(desktop, dialog));
  EXPECT_EQ(TextOf(dialog, 1002), "11");
  ClickControl(dialog, 2);
  ASSERT_TRUE(WaitGone(dialog));
  XId again = OpenOptions();
  ASSERT_NE(again, 0u);
  EXPECT_EQ(TextOf(again, 1002), "10") << "the saved settings changed";
}

// Start-up never waits on a FIFO as tazu.ini: the cat comes with the
// defaults, and a save to it fails as to any file that cannot be written.
TEST_F(DialogsTest, AFifoAsTheSettingsFileGivesTheDefaultsAndASaveThatFails) {
  ASSERT_TRUE(StartDesktop({true, false}));
  ASSERT_TRUE(run.StartWithFifo(desktop));
  cat = WaitForCat();
  ASSERT_NE(cat, 0u) << "no cat: start-up waits on the FIFO. " << run.Output();
  XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(TextOf(dialog, 1002), "0");
  EXPECT_EQ(TextOf(dialog, 1007), "150");
  Retype(dialog, 1002, "11");
  ClickControl(dialog, 1);
  EXPECT_EQ(AnswerTheBox(), "Could not save the settings to " + SettingsPath());
  EXPECT_TRUE(std::filesystem::is_fifo(SettingsPath()));
}

// What is wrong with the film where the About dialog now stands: its black
// margins, the picture window white where the cat is not, a cat in it.
// Empty when nothing is.
std::string FilmFault(DesktopSession& desktop, XId about) {
  AboutPlaces p = PlacesOf(desktop, about);
  Pixels film = GrabScreen(desktop, {p.scene_x, p.scene_y, 76, 70});
  std::ostringstream fault;
  fault << std::hex;
  if ((film.At(0, 0) & 0xFFFFFF) != 0) fault << "corner " << film.At(0, 0) << " not black; ";
  if ((film.At(75, 35) & 0xFFFFFF) != 0) fault << "edge " << film.At(75, 35) << " not black; ";
  if ((film.At(12, 9) & 0xFFFFFF) != 0xFFFFFF) {
    fault << "picture window " << film.At(12, 9) << " not white; ";
  }
  int cat_pixels = 0;
  for (int y = 10; y < 60; ++y) {
    for (int x = 13; x < 63; ++x) cat_pixels += (film.At(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  }
  if (cat_pixels <= 50) fault << "no cat in the picture window";
  return fault.str();
}

// Each look finds the dialog where it stands now: the manager may still be
// placing it, and a paint puts the logo on the screen before the film.
TEST_F(DialogsTest, AboutShowsTheLogoTheFilmAndTheCatAndItsHolesMove) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, 100}));
  XId about = OpenAbout();
  ASSERT_NE(about, 0u) << run.Output();
  AboutPlaces p;
  EXPECT_TRUE(WaitForTheLogo(desktop, about, p))
      << LogoMismatches(desktop, p)
      << " logo pixels are not the logo's colours or, where it is black, the face";
  std::string fault;
  EXPECT_TRUE(WaitUntil([&] { return (fault = FilmFault(desktop, about)).empty(); }, 5s)) << fault;
  // The holes scroll: within a few ticks they show another phase.
  int first = -1;
  ASSERT_TRUE(WaitUntil([&] { return (first = PhaseShown(desktop, about)) >= 0; }, 5s));
  EXPECT_TRUE(WaitUntil(
      [&] {
        int now = PhaseShown(desktop, about);
        return now >= 0 && now != first;
      },
      5s));
  FocusDialog(about);
  PressKey(desktop, "Escape");
  EXPECT_TRUE(WaitGone(about));
}

TEST_F(DialogsTest, AboutClosesWithOkEscapeAndTheCloseBoxAndOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 0, 0, 0, 0, 150}));
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way == 0 ? "OK" : way == 1 ? "Escape" : "close box");
    XId about = OpenAbout();
    ASSERT_NE(about, 0u);
    if (way == 0) ClickControl(about, 1);
    if (way == 1) {
      FocusDialog(about);
      PressKey(desktop, "Escape");
    }
    if (way == 2) PressCloseBox(about);
    EXPECT_TRUE(WaitGone(about));
  }
}

// The cat keeps to the lower part of the screen, the dialogs are moved
// to the upper part, so the cat's menu stays in reach.
TEST_F(DialogsTest, ExitWithBothDialogsOpenEndsWithZero) {
  ASSERT_NO_FATAL_FAILURE(StartCat({1, 480, 0, 0, 0, 150}));
  XId options = OpenOptions();
  ASSERT_NE(options, 0u);
  XMoveWindow(desktop.display, TopLevelOf(desktop, options), 0, 0);
  Flush(desktop);
  XId about = OpenAbout();
  ASSERT_NE(about, 0u);
  XMoveWindow(desktop.display, TopLevelOf(desktop, about), 500, 0);
  Flush(desktop);
  ASSERT_TRUE(ChooseFromMenu("e"));
  ASSERT_TRUE(run.Ended(10s));
  EXPECT_EQ(run.process.exit_code, 0);
  EXPECT_TRUE(ShownTitled(kOptionsTitle).empty());
  EXPECT_TRUE(ShownTitled(kAboutTitle).empty());
}

}  // namespace
