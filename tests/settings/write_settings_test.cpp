// Saving the six settings: all keys, in order, replacing the file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "settings_fixture.h"

namespace {

class WriteSettingsTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    saved_settings = {2, {10, 20, 30, 40}, 75};
  }
  // What the directory holds: a save leaves no temporary file behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

mode_t ModeOf(const std::string& file) {
  struct stat info;
  return lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

constexpr char kSixKeys[] =
    "[Setup]\nMode=2\nTop Margin=10\nBottom Margin=30\nLeft Margin=20\nRight Margin=40\n"
    "Timer=75\n";

TEST_F(WriteSettingsTest, CreatesTheFileWithAllSixKeysInOrder) {
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFileBytes(path), kSixKeys);
  EXPECT_EQ(Names(), std::set<std::string>{"tazu.ini"});
  EXPECT_EQ(ModeOf(path), 0600u);  // as the temporary file was made
}

TEST_F(WriteSettingsTest, TheSavedFileKeepsTheOldFilesPermissions) {
  WriteFileBytes(path, "[Setup]\n");
  chmod(path.c_str(), 0644);
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ModeOf(path), 0644u);
  EXPECT_EQ(Names(), std::set<std::string>{"tazu.ini"});
}

TEST_F(WriteSettingsTest, WritesKeysThatDidNotChange) {
  saved_settings = kDefaultSettings;
  WriteFileBytes(path, "[Setup]\nMode=1\n");
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFileBytes(path),
            "[Setup]\nMode=1\nTop Margin=0\nBottom Margin=0\nLeft Margin=0\nRight Margin=0\n"
            "Timer=150\n");
}

TEST_F(WriteSettingsTest, KeepsTheOtherLinesOfAHandEditedFile) {
  WriteFileBytes(path,
                 "; my cat\r\n[Setup]\r\ntimer = 150\r\nColour=ginger\r\nMode=1\r\n\r\n"
                 "[Notes]\r\nMode=fine\r\n");
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFileBytes(path),
            "; my cat\r\n[Setup]\r\nTimer=75\r\nColour=ginger\r\nMode=2\r\nTop Margin=10\r\n"
            "Bottom Margin=30\r\nLeft Margin=20\r\nRight Margin=40\r\n\r\n"
            "[Notes]\r\nMode=fine\r\n");
}

TEST_F(WriteSettingsTest, WhatWasWrittenReadsBack) {
  ASSERT_EQ(WriteSettings(), 1);
  active_settings = saved_settings = kDefaultSettings;
  ReadSettings();
  EXPECT_EQ(active_settings.mode, 2);
  EXPECT_EQ(saved_settings.margins.bottom, 30);
  EXPECT_EQ(saved_settings.timer, 75);
  EXPECT_TRUE(RecordedBoxes().empty());
}

// Links planted by anyone who can write the directory, at the name older
// saves used for their temporary file and at the settings file itself: the
// file they point to is neither written nor opened up to others.
TEST_F(WriteSettingsTest, PlantedLinksAreNeverWrittenThrough) {
  const std::string victim = directory.File("victim");
  WriteFileBytes(victim, "[Setup]\nsecret\n");
  chmod(victim.c_str(), 0600);
  std::filesystem::create_symlink(victim, path + ".tmp");
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFileBytes(path), kSixKeys);
  std::filesystem::remove(path);
  std::filesystem::create_symlink(victim, path);
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
  EXPECT_EQ(ReadFileBytes(victim), "[Setup]\nsecret\n");
  EXPECT_EQ(ModeOf(victim), 0600u);
  EXPECT_EQ(Names(), (std::set<std::string>{"tazu.ini", "tazu.ini.tmp", "victim"}));
}

// Past what reading takes (1 MiB), so the copy is made but cannot be edited.
TEST_F(WriteSettingsTest, AFailedSaveLeavesTheOldFileAsItWasAndNoTemporary) {
  const std::string old = "[Setup]\nMode=0\n" + std::string(1 << 20, ';');
  WriteFileBytes(path, old);
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(Names(), std::set<std::string>{"tazu.ini"});
}

// A FIFO would block the copy for ever, a device would never end it.
TEST_F(WriteSettingsTest, AFifoOrDeviceAsTheFileFailsAndStays) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_TRUE(std::filesystem::is_fifo(path));
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Names(), std::set<std::string>{"tazu.ini"});
}

TEST_F(WriteSettingsTest, AMissingDirectoryFailsAndCreatesNothing) {
  std::string elsewhere = directory.File("gone/tazu.ini");
  UsePath(elsewhere);
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_FALSE(std::filesystem::exists(directory.path / "gone"));
}

TEST_F(WriteSettingsTest, ASettingsPathHeldByADirectoryFailsAndLeavesIt) {
  std::filesystem::create_directory(path);
  WriteFileBytes(path + "/inside", "x");
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_EQ(Names(), std::set<std::string>{"tazu.ini"});
  EXPECT_EQ(ReadFileBytes(path + "/inside"), "x");
}

// Saves of one process in a loop, its own values each time: the exit status
// says whether every one succeeded.
pid_t StartSaving(const Settings& settings, int saves) {
  pid_t child = fork();
  if (child != 0) return child;
  saved_settings = settings;
  int failed = 0;
  for (int i = 0; i < saves; ++i) failed += WriteSettings() == 1 ? 0 : 1;
  _exit(failed == 0 ? 0 : 1);
}

// Two cats saving at once: every save succeeds, and whoever reads the file
// meanwhile finds it whole, one cat's or the other's, the hand-edited lines
// kept.
TEST_F(WriteSettingsTest, TwoProcessesSavingAtOnceLoseNothing) {
  const std::string hand = "; mine\n[Setup]\nColour=ginger\n";
  WriteFileBytes(path, hand);
  const std::set<std::string> whole = {
      hand,
      hand + "Mode=0\nTop Margin=1\nBottom Margin=3\nLeft Margin=2\nRight Margin=4\nTimer=60\n",
      hand + "Mode=2\nTop Margin=5\nBottom Margin=7\nLeft Margin=6\nRight Margin=8\nTimer=900\n"};
  pid_t children[] = {StartSaving({0, {1, 2, 3, 4}, 60}, 150),
                      StartSaving({2, {5, 6, 7, 8}, 900}, 150)};
  int running = 2, reads = 0, broken = 0;
  while (running > 0) {
    broken += whole.count(ReadFileBytes(path)) == 1 ? 0 : 1;
    ++reads;
    for (pid_t& child : children) {
      int status = 0;
      if (child == 0 || waitpid(child, &status, WNOHANG) != child) continue;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
      child = 0;
      --running;
    }
  }
  EXPECT_EQ(broken, 0) << "of " << reads << " reads";
  EXPECT_NE(ReadFileBytes(path), hand);
  EXPECT_EQ(whole.count(ReadFileBytes(path)), 1u);
  EXPECT_EQ(Names(), std::set<std::string>{"tazu.ini"});
}

}  // namespace
