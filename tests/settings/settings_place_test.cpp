/*
 * Checks which path PlaceSettingsFile chooses for tazu.ini and which directories
 * PrepareSettingsDirectory creates. The choice depends on the path beside the executable, on
 * whether its directory can be written, and on XDG_CONFIG_HOME and HOME. Each test therefore sets
 * or clears those variables through guards that put the old values back afterwards, and works in
 * its own temporary directory. The variables belong to the whole process, so these tests must not
 * run in parallel threads.
 */
#include "platform/settings_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "settings/settings.h"
#include "temp_directory.h"

namespace {

// Sets or clears an environment variable for one test.
class EnvironmentGuard {
 public:
  // The old value is copied into a string because the pointer from getenv may no longer be valid
  // after setenv. A separate flag records whether the variable existed, as unset and empty are
  // different states to restore.
  explicit EnvironmentGuard(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    had_ = value != nullptr;
    if (had_) old_ = value;
  }
  ~EnvironmentGuard() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  void Set(const std::string& value) const { setenv(name_, value.c_str(), 1); }
  void Clear() const { unsetenv(name_); }

 private:
  // The name is kept as a bare pointer and used again in the destructor, so it must outlive the
  // guard. The string literals passed below do.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// PlaceSettingsFile rewrites the path in place, so it gets a buffer of kPathLength bytes and not
// the caller's string.
std::string Placed(const std::string& beside) {
  char path[kPathLength];
  std::strcpy(path, beside.c_str());
  PlaceSettingsFile(path);
  return path;
}

class SettingsPlaceTest : public testing::Test {
 protected:
  // As fixture members the guards are built before each test and destroyed after it, so the
  // environment is restored even when an assertion ends the test early.
  EnvironmentGuard config_{"XDG_CONFIG_HOME"};
  EnvironmentGuard home_{"HOME"};
  TempDirectory directory_;
};

TEST_F(SettingsPlaceTest, AWritableDirectoryKeepsTheFileBesideTheExecutable) {
  // A usable config home is offered on purpose, to show that a writable directory beside the
  // executable takes precedence.
  config_.Set(directory_.File("config"));
  EXPECT_EQ(Placed(directory_.File("tazu.ini")), directory_.File("tazu.ini"));
}

// A directory that cannot be written (here: one that is not there, which no
// user can write) sends the file to the per-user place.
TEST_F(SettingsPlaceTest, AnUnwritableDirectoryUsesTheConfigHome) {
  config_.Set(directory_.File("config"));
  EXPECT_EQ(Placed("/nonexistent-tazu/bin/tazu.ini"), directory_.File("config/tazu/tazu.ini"));
}

// An install prefix's bin directory is left alone even when it can be
// written (as root can write /usr/bin), unless a portable copy already keeps
// its tazu.ini there.
TEST_F(SettingsPlaceTest, AWritableBinDirectoryUsesTheConfigHomeUnlessItHasATazuIni) {
  config_.Set(directory_.File("config"));
  std::filesystem::create_directory(directory_.File("bin"));
  EXPECT_EQ(Placed(directory_.File("bin/tazu.ini")), directory_.File("config/tazu/tazu.ini"));
  WriteFileBytes(directory_.File("bin/tazu.ini"), "[Setup]\n");
  EXPECT_EQ(Placed(directory_.File("bin/tazu.ini")), directory_.File("bin/tazu.ini"));
  // The name "cabin" ends in "bin" but is not a bin directory: the rule looks at the whole last
  // component, not at the end of the text.
  std::filesystem::create_directory(directory_.File("cabin"));
  EXPECT_EQ(Placed(directory_.File("cabin/tazu.ini")), directory_.File("cabin/tazu.ini"));
}

TEST_F(SettingsPlaceTest, WithoutAConfigHomeTheHomesConfigDirectoryIsUsed) {
  config_.Clear();
  home_.Set(directory_.path.string());
  EXPECT_EQ(Placed("/nonexistent-tazu/bin/tazu.ini"), directory_.File(".config/tazu/tazu.ini"));
}

TEST_F(SettingsPlaceTest, ARelativeConfigHomeIsIgnored) {
  // The relative value is passed over as if the variable were unset, and the choice falls to
  // .config under HOME.
  config_.Set("relative/config");
  home_.Set(directory_.path.string());
  EXPECT_EQ(Placed("/nonexistent-tazu/bin/tazu.ini"), directory_.File(".config/tazu/tazu.ini"));
}

TEST_F(SettingsPlaceTest, WithNoHomeAtAllThePathStays) {
  config_.Clear();
  home_.Clear();
  // With neither variable there is no per-user place to go to, so the path is kept although its
  // directory does not exist.
  EXPECT_EQ(Placed("/nonexistent-tazu/bin/tazu.ini"), "/nonexistent-tazu/bin/tazu.ini");
}

TEST_F(SettingsPlaceTest, TheBareFileNameStays) {
  config_.Set(directory_.File("config"));
  // A bare name has no directory part to judge, so it stays even though a config home is set.
  EXPECT_EQ(Placed("tazu.ini"), "tazu.ini");
}

TEST_F(SettingsPlaceTest, PreparingCreatesOnlyThePerUserDirectory) {
  // Neither "config" nor "deeper" exists yet, so the second call has to create three levels, down
  // to "tazu". The first call names a directory outside the per-user place and must create
  // nothing.
  config_.Set(directory_.File("config/deeper"));
  PrepareSettingsDirectory(directory_.File("elsewhere/tazu.ini").c_str());
  EXPECT_FALSE(std::filesystem::exists(directory_.File("elsewhere")));
  PrepareSettingsDirectory(directory_.File("config/deeper/tazu/tazu.ini").c_str());
  EXPECT_TRUE(std::filesystem::is_directory(directory_.File("config/deeper/tazu")));
}

}  // namespace
