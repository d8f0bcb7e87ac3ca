// The autostart entry on Linux: a desktop entry in the config home's
// autostart directory that starts this very executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/program_start.h"
#include "temp_directory.h"

namespace {

// Points the config home at a temporary directory, so the tests do not touch the user's own
// autostart entry, and restores the old value afterwards.
class AutostartTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    had_config_ = old != nullptr;
    // Copied at once, because the pointer from getenv may not survive the setenv below.
    if (had_config_) old_config_ = old;
    setenv("XDG_CONFIG_HOME", directory_.File("config").c_str(), 1);
  }
  void TearDown() override {
    if (had_config_) {
      setenv("XDG_CONFIG_HOME", old_config_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  std::string Entry() const { return directory_.File("config/autostart/tazu.desktop"); }
  static std::string Executable() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the length it returns sets the end. A failure gives an
    // empty string.
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
  }

  TempDirectory directory_;
  bool had_config_ = false;
  std::string old_config_;
  char where_[320] = "";
};

TEST_F(AutostartTest, OnWritesAnEntryStartingThisProgramAndOffRemovesIt) {
  ASSERT_EQ(SetAutostart(1, nullptr, where_, sizeof where_), 1);
  EXPECT_EQ(where_, Entry());
  const std::string text = ReadFileBytes(Entry());
  EXPECT_EQ(text.rfind("[Desktop Entry]\nType=Application\nName=Tazu\n", 0), 0u) << text;
  // The line break right after the path shows that no settings argument is added when none is
  // given. Switching off twice also succeeds.
  EXPECT_NE(text.find("\nExec=" + Executable() + "\n"), std::string::npos) << text;
  ASSERT_EQ(SetAutostart(0, nullptr, where_, sizeof where_), 1);
  EXPECT_FALSE(std::filesystem::exists(Entry()));
  EXPECT_EQ(SetAutostart(0, nullptr, where_, sizeof where_), 1) << "already off";
}

// Spaces, quotes, a dollar and a percent sign survive the Exec key's quoting
// and its string escapes.
TEST_F(AutostartTest, ASettingsFileIsPassedQuotedWhenItNeedsIt) {
  ASSERT_EQ(SetAutostart(1, "/home/a b/\"$x\" 100%.ini", where_, sizeof where_), 1);
  const std::string text = ReadFileBytes(Entry());
  // Two layers of escaping meet here. Quoting puts a backslash before the quote and the dollar,
  // and the string escape doubles that backslash, so the file holds two before each. The percent
  // sign is doubled because a single one starts a field code.
  EXPECT_NE(text.find(" --settings \"/home/a b/\\\\\"\\\\$x\\\\\" 100%%.ini\"\n"),
            std::string::npos)
      << text;
}

TEST_F(AutostartTest, AnUnwritableAutostartDirectoryIsAFailure) {
  // A plain file takes the place of the config directory, so nothing can be created below it. The
  // intended path is still filled in.
  WriteFileBytes(directory_.File("config"), "a file where the directory belongs");
  EXPECT_EQ(SetAutostart(1, nullptr, where_, sizeof where_), 0);
  EXPECT_EQ(where_, Entry());
}

}  // namespace
