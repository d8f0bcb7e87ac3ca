// The Options dialog through its procedure: what it shows, what OK saves
// and when it stays open, with the settings file in a fresh directory.
#include "dialogs/options_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../settings/temp_directory.h"
#include "base/shared_state.h"
#include "dialog_stand_ins.h"
#include "dialogs/dialog_list.h"
#include "dialogs/options_entries.h"
#include "platform/fault/fault_injection.h"
#include "settings/settings.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"

namespace {

// The ids do not follow the order in which the dialog fills its boxes, which is top, bottom, left,
// right, speed.
constexpr int kTopBox = 1002, kLeftBox = 1003, kBottomBox = 1004, kRightBox = 1005;
constexpr int kSpeedBox = 1007;
constexpr int kCacheButton = 1000, kOnDemandButton = 1001, kCompositeButton = 1006;

// Each test starts with saved margins of 5 at the top, 6 left, 7 at the bottom and 8 right, a
// timer of 150 and no settings file. Typing is done by changing the recorded texts and checks, and
// clicks go straight to the dialog's procedure.
class OptionsDialogTest : public testing::Test {
 protected:
  // Must stay ahead of path, which is built from it: members are initialised in the order of their
  // declaration.
  TempDirectory directory;
  std::string path = directory.File("tazu.ini");
  HWND dialog = nullptr;

  void SetUp() override {
    SetStartupInputs(1024, 768, {5, 6, 7, 8}, 150);
    UsePath(path);
    ClearDialogCalls();
    ClearRecordedBoxes();
    main_window = FakeWindow(0);
  }
  // Some tests end with the dialog still open. Its list entry and the open flag are program-wide
  // and would otherwise carry over into the next test.
  void TearDown() override {
    while (dialog_list != nullptr) UnregisterDialog(dialog_list->dialog);
    options_open = 0;
    main_window = nullptr;
  }
  void UsePath(const std::string& file) {
    std::snprintf(settings_path, kPathLength, "%s", file.c_str());
  }
  // Expects exactly one dialog in the record, so a second Open in a test needs ClearDialogCalls
  // first. The handle is taken from the record, which has it even when the dialog was destroyed
  // while it was being created.
  void Open() {
    CreateOptionsDialog(main_window);
    ASSERT_EQ(RecordedDialogCalls().created.size(), 1u);
    dialog = RecordedDialogCalls().created.back().dialog;
  }
  // Returns a reference, so assigning to it acts as typing and adds nothing to texts_set.
  std::string& Box(int id) { return RecordedDialogCalls().texts[id]; }
  int Checked(int id) { return RecordedDialogCalls().checks[id]; }
  // Clears the other two buttons itself, because the recorded checks do not behave as a radio
  // group.
  void Check(int id) {
    for (int button : {kCacheButton, kOnDemandButton, kCompositeButton}) {
      RecordedDialogCalls().checks[button] = button == id ? 1 : 0;
    }
  }
  INT_PTR Command(WPARAM command) { return OptionsDialogProc(dialog, WM_COMMAND, command, 0); }
  // Both must hold: the flag lets the dialog be opened again, and the list must not keep a
  // destroyed window.
  bool Closed() const { return options_open == 0 && dialog_list == nullptr; }
  bool Written() const { return std::filesystem::exists(path); }
};

TEST_F(OptionsDialogTest, OpeningShowsTheSavedValuesAndListsTheDialog) {
  saved_settings.mode = RegionOnDemand;
  saved_settings.timer = 75;
  Open();
  const CreatedDialog& created = RecordedDialogCalls().created[0];
  EXPECT_EQ(created.template_name, MAKEINTRESOURCEA(113));
  EXPECT_EQ(created.owner, main_window);
  EXPECT_EQ(created.procedure, &OptionsDialogProc);
  EXPECT_EQ(options_open, 1);
  ASSERT_NE(dialog_list, nullptr);
  EXPECT_EQ(dialog_list->dialog, dialog);
  EXPECT_EQ(Checked(kCacheButton), 0);
  EXPECT_EQ(Checked(kOnDemandButton), 1);
  EXPECT_EQ(Checked(kCompositeButton), 0);
  EXPECT_EQ(RecordedDialogCalls().texts_set,
            (std::vector<int>{kTopBox, kBottomBox, kLeftBox, kRightBox, kSpeedBox}));
  EXPECT_EQ(Box(kTopBox), "5");
  EXPECT_EQ(Box(kLeftBox), "6");
  EXPECT_EQ(Box(kBottomBox), "7");
  EXPECT_EQ(Box(kRightBox), "8");
  EXPECT_EQ(Box(kSpeedBox), "75");
}

TEST_F(OptionsDialogTest, EachSavedModeChecksItsButtonAndAnUnknownOneNone) {
  const struct {
    int32_t mode;
    int button;
  } cases[] = {{RegionCache, kCacheButton},
               {RegionOnDemand, kOnDemandButton},
               {Composite, kCompositeButton},
               {7, 0}};
  // The check states stay from one round to the next, so the dialog has to clear the old button as
  // well as set the new one. Button 0 matches none of the three, so mode 7 expects all of them
  // unchecked.
  for (const auto& shown : cases) {
    saved_settings.mode = shown.mode;
    OptionsDialogProc(FakeWindow(1), WM_INITDIALOG, 0, 0);
    for (int button : {kCacheButton, kOnDemandButton, kCompositeButton}) {
      EXPECT_EQ(Checked(button), button == shown.button ? 1 : 0) << shown.mode << " " << button;
    }
    // Takes the window off the list again, since the next round registers the same handle.
    UnregisterDialog(FakeWindow(1));
  }
}

TEST_F(OptionsDialogTest, OkWithChangesSavesAllSixKeysAndCloses) {
  Open();
  // Blanks around a number and leading zeros are accepted, and the file gets the plain numbers 25
  // and 200.
  Box(kTopBox) = " 25 ";
  Box(kSpeedBox) = "0200";
  Check(kCompositeButton);
  // OK changes the saved settings only; the active ones must stay as they were.
  const Settings active = active_settings;
  EXPECT_EQ(Command(IDOK), 1);
  EXPECT_EQ(ReadFileBytes(path),
            "[Setup]\nMode=0\nTop Margin=25\nBottom Margin=7\nLeft Margin=6\nRight Margin=8\n"
            "Timer=200\n");
  EXPECT_EQ(saved_settings.mode, Composite);
  EXPECT_EQ(saved_settings.margins.top, 25);
  EXPECT_EQ(saved_settings.timer, 200);
  EXPECT_EQ(active_settings.mode, active.mode);
  EXPECT_EQ(active_settings.margins.top, active.margins.top);
  EXPECT_EQ(active_settings.timer, active.timer);
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{dialog}));
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(OptionsDialogTest, ReopeningShowsWhatWasSaved) {
  Open();
  Box(kRightBox) = "99";
  Command(IDOK);
  // Also empties the boxes, so the 99 found after reopening can only come from the saved settings.
  ClearDialogCalls();
  Open();
  EXPECT_EQ(Box(kRightBox), "99");
}

TEST_F(OptionsDialogTest, OkWithoutChangesWritesNothing) {
  Open();
  // The button of the mode already saved, so all six values equal the saved ones and no file is
  // written.
  Check(kCacheButton);
  EXPECT_EQ(Command(IDOK), 1);
  EXPECT_FALSE(Written());
  EXPECT_TRUE(Closed());
}

TEST_F(OptionsDialogTest, AnUnknownSavedModeWithNoButtonCheckedIsNoChange) {
  // With no button checked the chosen mode falls back to the saved 7, so nothing differs.
  saved_settings.mode = 7;
  Open();
  Command(IDOK);
  EXPECT_FALSE(Written());
  EXPECT_EQ(saved_settings.mode, 7);
  EXPECT_TRUE(Closed());
}

// A text typed into one box and the message that OK must answer with.
struct BadEntry {
  int box;
  const char* text;
  const char* message;
};

class OptionsBadEntryTest : public OptionsDialogTest,
                            public testing::WithParamInterface<BadEntry> {};

TEST_P(OptionsBadEntryTest, ShowsItsMessageAndKeepsTheDialogOpen) {
  Open();
  Box(GetParam().box) = GetParam().text;
  // A valid change beside the bad entry: it must not be saved either, as one bad entry holds back
  // all six values.
  Check(kCompositeButton);
  const Settings before = saved_settings;
  EXPECT_EQ(Command(IDOK), 1);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  const RecordedBox& box = RecordedBoxes()[0];
  EXPECT_EQ(box.owner, dialog);
  EXPECT_EQ(box.text, GetParam().message);
  EXPECT_EQ(box.caption, "Tazu");
  EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
  // The rejected text stays in its box so that the user can correct it.
  EXPECT_EQ(Box(GetParam().box), GetParam().text);
  EXPECT_FALSE(Written());
  EXPECT_FALSE(SettingsDiffer(saved_settings, before));
  EXPECT_EQ(options_open, 1);
  EXPECT_TRUE(RecordedDialogCalls().destroyed.empty());
}

// 0970 is a good number, but with the saved right margin it makes 970 + 8 = 978, more than the 974
// pixels the 1024-pixel screen leaves beside the cat. The speeds 9 and 1001 lie just outside the
// range of 10 to 1000.
INSTANTIATE_TEST_SUITE_P(Entries, OptionsBadEntryTest,
                         testing::Values(BadEntry{kTopBox, "+5", kBadMarginText},
                                         BadEntry{kLeftBox, "-5", kBadMarginText},
                                         BadEntry{kBottomBox, "5a", kBadMarginText},
                                         BadEntry{kRightBox, "1 2", kBadMarginText},
                                         BadEntry{kTopBox, "   ", kBadMarginText},
                                         BadEntry{kLeftBox, "", kBadMarginText},
                                         BadEntry{kRightBox, "00007", kBadMarginText},
                                         BadEntry{kLeftBox, "0970", kMarginTooLargeText},
                                         BadEntry{kSpeedBox, "9", kBadSpeedText},
                                         BadEntry{kSpeedBox, "1001", kBadSpeedText},
                                         BadEntry{kSpeedBox, "", kBadSpeedText}));

TEST_F(OptionsDialogTest, ABadMarginAndABadSpeedShowOnlyTheMarginMessage) {
  Open();
  // Both entries are bad, and the margins are checked first. The check ends at the first
  // complaint, so one box appears and not two.
  Box(kTopBox) = "x";
  Box(kSpeedBox) = "x";
  Command(IDOK);
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{kBadMarginText}));
}

// Only the first 79 characters are read: the digits beyond them are cut,
// leaving 1 (too fast) in the first entry and 50 in the second.
TEST_F(OptionsDialogTest, ALongEntryIsCutBeforeItIsChecked) {
  Open();
  Box(kSpeedBox) = std::string(78, ' ') + "12345";
  Command(IDOK);
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{kBadSpeedText}));
  // The rejected OK left the dialog open, so the same dialog takes the second entry.
  Box(kSpeedBox) = std::string(77, ' ') + "50" + "0000";
  ClearRecordedBoxes();
  Command(IDOK);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(saved_settings.timer, 50);
}

TEST_F(OptionsDialogTest, AFailedSaveSaysSoAndKeepsEverything) {
  // A plain file where the path needs a directory makes the save fail without relying on access
  // rights.
  WriteFileBytes(directory.File("file"), "not a directory");
  const std::string unwritable = directory.File("file") + "/tazu.ini";
  UsePath(unwritable);
  Open();
  Box(kTopBox) = "30";
  const Settings before = saved_settings;
  // The command counts as handled even though the save failed.
  EXPECT_EQ(Command(IDOK), 1);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "Could not save the settings to " + unwritable);
  EXPECT_EQ(RecordedBoxes()[0].owner, dialog);
  EXPECT_EQ(RecordedBoxes()[0].type, MB_OK | MB_ICONERROR);
  EXPECT_FALSE(SettingsDiffer(saved_settings, before));
  EXPECT_EQ(Box(kTopBox), "30");
  EXPECT_EQ(options_open, 1);
  EXPECT_TRUE(RecordedDialogCalls().destroyed.empty());
  // The second OK writes only if 30 still differs from the saved margin, so it also shows that the
  // failed save had not changed the settings in memory.
  UsePath(path);
  ClearRecordedBoxes();
  Command(IDOK);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(saved_settings.margins.top, 30);
  EXPECT_TRUE(Closed());
}

TEST_F(OptionsDialogTest, CancelClosesWithoutSaving) {
  Open();
  Box(kTopBox) = "30";
  EXPECT_EQ(Command(IDCANCEL), 1);
  EXPECT_FALSE(Written());
  EXPECT_EQ(saved_settings.margins.top, 5);
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{dialog}));
  EXPECT_TRUE(Closed());
}

TEST_F(OptionsDialogTest, OtherCommandsAndMessagesAreLeftToTheDialogManager) {
  Open();
  // The low word is OK's id but the high word, the notification code, is 1 and not a click.
  // Returning 0 leaves the message unhandled.
  EXPECT_EQ(Command(MAKELPARAM(IDOK, 1)), 0);
  EXPECT_EQ(Command(3), 0);
  EXPECT_EQ(OptionsDialogProc(dialog, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(options_open, 1);
  EXPECT_TRUE(RecordedDialogCalls().destroyed.empty());
}

TEST_F(OptionsDialogTest, NoMemoryForTheListEndsTheProgram) {
  // Fails the allocation for the list entry while WM_INITDIALOG is running. The program then
  // destroys the main window, which takes the half-opened dialog with it, hence the order of the
  // two handles below. The plan is removed at once so that later allocations succeed.
  FaultSetPlan("AllocOrQuit:1");
  Open();
  FaultSetPlan(nullptr);
  EXPECT_EQ(RecordedTexts(), (std::vector<std::string>{"Out of memory"}));
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{main_window, dialog}));
  EXPECT_TRUE(Closed());
}

// The cat window takes its dialogs with it; the list must not keep them.
TEST_F(OptionsDialogTest, GoingWithTheCatWindowUnlistsTheDialog) {
  Open();
  // No button is pressed here: the dialog only gets WM_DESTROY, so the unlisting has to happen on
  // that message.
  DestroyWindow(main_window);
  EXPECT_EQ(RecordedDialogCalls().destroyed, (std::vector<HWND>{main_window, dialog}));
  EXPECT_TRUE(Closed());
}

}  // namespace
