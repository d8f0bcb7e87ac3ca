// Reading tazu.ini at start-up into both copies of the settings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "settings_fixture.h"

namespace {

bool SameSettings(const Settings& a, const Settings& b) {
  return a.mode == b.mode && a.timer == b.timer && a.margins.top == b.margins.top &&
         a.margins.left == b.margins.left && a.margins.bottom == b.margins.bottom &&
         a.margins.right == b.margins.right;
}

class ReadSettingsTest : public SettingsFileTest {
 protected:
  // The fixture has already pointed settings_path at this file, so ReadSettings finds the text
  // without being given a path.
  void ReadFrom(const std::string& text) {
    WriteFileBytes(path, text);
    ReadSettings();
  }
  // Reading must fill both copies alike. A value that reached only one of them fails here.
  void ExpectBoth(Settings expected) {
    EXPECT_TRUE(SameSettings(active_settings, expected));
    EXPECT_TRUE(SameSettings(saved_settings, expected));
  }
};

TEST_F(ReadSettingsTest, NoFileGivesTheDefaultsSilentlyAndCreatesNothing) {
  // Every field starts with a value other than its default, so one that ReadSettings left alone
  // would show.
  active_settings = saved_settings = {0, {1, 2, 3, 4}, 5};
  ReadSettings();
  ExpectBoth({1, {0, 0, 0, 0}, 150});
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ReadSettingsTest, ReadsAllSixValues) {
  // The file lists top, bottom, left, right, but the struct holds top, left, bottom, right, so 10,
  // 20, 30, 40 is expected as 10, 30, 20, 40. Four different numbers reveal any mix-up.
  ReadFrom(
      "[Setup]\nMode=2\nTop Margin=10\nBottom Margin=20\nLeft Margin=30\n"
      "Right Margin=40\nTimer=75\n");
  ExpectBoth({2, {10, 30, 20, 40}, 75});
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(ReadSettingsTest, SectionAndKeysInAnyCase) {
  ReadFrom("[SETUP]\nmode=0\ntop margin=5\nTIMER=60\n");
  ExpectBoth({0, {5, 0, 0, 0}, 60});
}

TEST_F(ReadSettingsTest, MarginsOnePixelTooWideAreResetWithOneBox) {
  // The width comes to 500 + 475 + 50 = 1025 on a screen of 1024. All four margins go back to 0,
  // even the top margin of 7 that fits by itself, while mode and timer keep the values read.
  ReadFrom("[Setup]\nMode=0\nTop Margin=7\nLeft Margin=500\nRight Margin=475\nTimer=90\n");
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  const RecordedBox& box = RecordedBoxes()[0];
  EXPECT_EQ(box.text, "Invalid Margin Values !");
  EXPECT_EQ(box.caption, "Tazu");
  EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(box.owner, nullptr);
  ExpectBoth({0, {0, 0, 0, 0}, 90});
}

// The folder is read as written, spaces inside kept; no key (or no file)
// leaves the built-in cat, and a save keeps the key as it stands.
TEST_F(ReadSettingsTest, TheCharacterKeyNamesTheFolderAndASaveKeepsIt) {
  ReadFrom("[Setup]\nMode=2\nCharacter= /home/me/my cat \n");
  EXPECT_STREQ(character_folder, "/home/me/my cat");
  // The save takes its values from saved_settings, so the new timer reaches active_settings only
  // through the file. That proves the file was rewritten while the Character line survived.
  saved_settings.timer = 90;
  ASSERT_EQ(WriteSettings(), 1);
  ReadSettings();
  EXPECT_STREQ(character_folder, "/home/me/my cat");
  EXPECT_EQ(active_settings.timer, 90);
  ReadFrom("[Setup]\nMode=2\n");
  // With the key gone, the name from the earlier read must be cleared and not linger.
  EXPECT_STREQ(character_folder, "");
}

TEST_F(ReadSettingsTest, ANegativeMarginIsResetWithOneBox) {
  // The top margin of 10 is valid but is dropped together with the negative one, and the two
  // bad-margin rules share one message.
  ReadFrom("[Setup]\nTop Margin=10\nBottom Margin=-1\n");
  EXPECT_EQ(RecordedTexts(), std::vector<std::string>{"Invalid Margin Values !"});
  ExpectBoth({1, {0, 0, 0, 0}, 150});
}

TEST_F(ReadSettingsTest, MarginsExactlyFillingTheScreenStand) {
  // Both directions are filled to the last pixel: 700 + 18 + 50 = 768 and 500 + 474 + 50 = 1024.
  ReadFrom("[Setup]\nTop Margin=700\nBottom Margin=18\nLeft Margin=500\nRight Margin=474\n");
  EXPECT_TRUE(RecordedBoxes().empty());
  ExpectBoth({1, {700, 500, 18, 474}, 150});
}

TEST_F(ReadSettingsTest, TheFileKeepsBadMarginsUntilASave) {
  const std::string text = "[Setup]\nLeft Margin=5000\n";
  ReadFrom(text);
  // The reset happens in memory only. Reading must not write the mended margins back over the
  // user's text.
  EXPECT_EQ(ReadFileBytes(path), text);
}

// What sits at the path instead of a file is never waited on nor read
// without end: the defaults, silently, and the thing is left as it was.
TEST_F(ReadSettingsTest, AFifoDeviceOrOversizedFileGivesTheDefaults) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  ReadSettings();  // would wait for a writer for ever
  ExpectBoth(kDefaultSettings);
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
  // The defaults left by the previous read are overwritten first, otherwise a read that did
  // nothing would pass.
  active_settings = saved_settings = {0, {1, 2, 3, 4}, 5};
  ReadSettings();  // would read until memory ran out
  ExpectBoth(kDefaultSettings);
  std::filesystem::remove(path);
  // The padding alone is 1 MiB, so the settings in front push the file over the limit. Mode 0 and
  // timer 60 are valid, and getting the defaults shows that the file was rejected whole.
  WriteFileBytes(path, "[Setup]\nMode=0\nTimer=60\n" + std::string(1 << 20, ';'));
  ReadSettings();
  ExpectBoth(kDefaultSettings);
  EXPECT_TRUE(RecordedBoxes().empty());
}

struct MendCase {
  const char* text;
  int32_t mode;
  int32_t timer;
};

void PrintTo(const MendCase& c, std::ostream* os) { *os << c.text; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class ReadSettingsMend : public ReadSettingsTest, public testing::WithParamInterface<MendCase> {};

TEST_P(ReadSettingsMend, UnusableModeAndTimerBecomeDefaults) {
  ReadFrom(GetParam().text);
  ExpectBoth({GetParam().mode, {0, 0, 0, 0}, GetParam().timer});
  EXPECT_TRUE(RecordedBoxes().empty());
}

// Mode may be 0 to 2 and timer 1 to 1000, and each is mended by itself: with timer 1001 the mode
// stays 2 and only the timer becomes 150. An empty or wordy value reads as 0, which is a valid
// mode but not a valid timer, hence 0 and 150 in the last two cases. No box is shown for any of
// this.
INSTANTIATE_TEST_SUITE_P(Values, ReadSettingsMend,
                         testing::Values(MendCase{"[Setup]\nMode=0\nTimer=1\n", 0, 1},
                                         MendCase{"[Setup]\nMode=2\nTimer=1000\n", 2, 1000},
                                         MendCase{"[Setup]\nMode=2\nTimer=1001\n", 2, 150},
                                         MendCase{"[Setup]\nTimer=100000000000000000000\n", 1, 150},
                                         MendCase{"[Setup]\nMode=3\nTimer=0\n", 1, 150},
                                         MendCase{"[Setup]\nMode=-1\nTimer=-20\n", 1, 150},
                                         MendCase{"[Setup]\nMode=99999999999\nTimer=-99999999999\n",
                                                  1, 150},
                                         MendCase{"[Setup]\nMode=\nTimer=\n", 0, 150},
                                         MendCase{"[Setup]\nMode=fast\nTimer=fast\n", 0, 150}));

}  // namespace
