// Saving the six settings: all keys, in order, replacing the file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings_fixture.h"

namespace {

class WriteSettingsTest : public SettingsFileTest {
 protected:
  std::string temporary = path + ".tmp";

  void SetUp() override {
    SettingsFileTest::SetUp();
    saved_settings = {2, {10, 20, 30, 40}, 75};
  }
};

constexpr char kSixKeys[] =
    "[Setup]\nMode=2\nTop Margin=10\nBottom Margin=30\nLeft Margin=20\nRight Margin=40\n"
    "Timer=75\n";

TEST_F(WriteSettingsTest, CreatesTheFileWithAllSixKeysInOrder) {
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFileBytes(path), kSixKeys);
  EXPECT_FALSE(std::filesystem::exists(temporary));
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

TEST_F(WriteSettingsTest, AStaleTemporaryFileIsNotCarriedIn) {
  WriteFileBytes(temporary, "[Leftover]\nA=1\n");
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadFileBytes(path), kSixKeys);
}

TEST_F(WriteSettingsTest, AFailedSaveLeavesTheOldFileAsItWas) {
  const std::string old = "[Setup]\nMode=0\nHand=made\n";
  WriteFileBytes(path, old);
  std::filesystem::create_directory(temporary);  // nothing can be written there
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_EQ(ReadFileBytes(path), old);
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
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(ReadFileBytes(path + "/inside"), "x");
}

}  // namespace
