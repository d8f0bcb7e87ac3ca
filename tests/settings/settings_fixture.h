// A test whose settings file lives in a fresh directory, with a 1024 by 768
// screen and no boxes shown yet.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "settings/settings.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"
#include "temp_directory.h"

class SettingsFileTest : public testing::Test {
 protected:
  TempDirectory directory;
  std::string path = directory.File("tazu.ini");

  void SetUp() override {
    SetStartupInputs(1024, 768);
    UsePath(path);
    ClearRecordedBoxes();
  }
  void UsePath(const std::string& file) {
    std::snprintf(settings_path, kPathLength, "%s", file.c_str());
  }
};
