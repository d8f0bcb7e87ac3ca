// An installed program (the package's /usr/bin/tazu, named by
// TAZU_INSTALLED_PROGRAM) keeps its settings in the user's config home, not
// beside itself, even when it could write there. scripts/package-test.sh
// runs this once the package is installed; otherwise it is skipped.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop_dialog_fixture.h"

namespace {

class InstalledProgramTest : public DialogsTest {};

TEST_F(InstalledProgramTest, OptionsSaveToTheConfigHome) {
  const char* program = std::getenv("TAZU_INSTALLED_PROGRAM");
  if (program == nullptr) GTEST_SKIP() << "no installed program named (TAZU_INSTALLED_PROGRAM)";
  char pattern[] = "/tmp/tazu-home-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  run.directory = pattern;  // removed with the run
  const std::string settings = run.directory + "/.config/tazu/tazu.ini";
  std::filesystem::create_directories(run.directory + "/.config/tazu");
  std::ofstream(settings) << SettingsText({1, 0, 0, 0, 0, kSlowestTimer});
  const std::string beside = std::filesystem::path(program).parent_path() / "tazu.ini";
  ASSERT_FALSE(std::filesystem::exists(beside));

  ASSERT_TRUE(StartDesktop({true, false}));
  run.process = StartProcess(
      {program}, {desktop.DisplayVariable(), "HOME=" + run.directory, "XDG_CONFIG_HOME="},
      run.directory + "/output.txt");
  cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const XId dialog = OpenOptions();
  ASSERT_NE(dialog, 0u);
  Retype(dialog, 1007, "300");
  ClickControl(dialog, 1);
  ASSERT_TRUE(WaitGone(dialog));
  EXPECT_NE(ReadFile(settings).find("Timer=300\n"), std::string::npos) << ReadFile(settings);
  EXPECT_FALSE(std::filesystem::exists(beside)) << "settings written beside the program";
}

}  // namespace
