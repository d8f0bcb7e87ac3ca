// How much of its own code a running cat keeps resident. The code its ticks
// run lies together at the start of the text (platform/posix/hot_code.ld);
// what only the start ran is handed back as the message loop starts. The
// kernel maps a file's pages in blocks of 64 KB, so a cat whose running code
// is all in the list keeps one block, and every function missing from it
// can bring another one back. On these desktops one more block is resident
// (some path of theirs is not listed yet): two of the text's four.
#include <chrono>
#include <fstream>
#include <thread>

#include "desktop_fixture.h"

namespace {

// The resident kilobytes of the program's executable mapping; -1 when there
// is none.
long ResidentCodeKb(pid_t process, const std::string& program) {
  std::ifstream smaps("/proc/" + std::to_string(process) + "/smaps");
  std::string line;
  bool in_code = false;
  while (std::getline(smaps, line)) {
    const size_t path = line.rfind(' ');
    if (line.find(" r-xp ") != std::string::npos) {
      in_code = path != std::string::npos && line.substr(path + 1) == program;
    } else if (in_code && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

struct ResidentCase {
  const char* name;
  int mode;
  bool still;
};

void PrintTo(const ResidentCase& c, std::ostream* out) { *out << c.name; }

class ResidentCodeTest : public CatOnDesktopTest,
                         public testing::WithParamInterface<ResidentCase> {};

TEST_P(ResidentCodeTest, KeepsOneBlockOfItsCode) {
  if (UnderWine()) GTEST_SKIP() << "under wine the program's pages are laid out by wine";
  still_cat = GetParam().still;
  TazuSettings settings;
  settings.mode = GetParam().mode;
  settings.timer = 50;
  ASSERT_NO_FATAL_FAILURE(StartCat(settings));
  // Some sixty ticks: the cat draws, moves (unless still) and reshapes.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const long resident = ResidentCodeKb(run.process.pid, run.directory + "/tazu");
  ASSERT_GE(resident, 0) << "no code mapping of " << run.directory << "/tazu";
  EXPECT_LE(resident, 128) << "the running code is not all in platform/posix/hot_code.ld "
                              "(scripts/hot-code.sh lists it again)";
}

INSTANTIATE_TEST_SUITE_P(Desktops, ResidentCodeTest,
                         testing::Values(ResidentCase{"CompositeStill", 0, true},
                                         ResidentCase{"RegionCacheStill", 1, true},
                                         ResidentCase{"RegionOnDemandStill", 2, true},
                                         ResidentCase{"CompositeWalking", 0, false},
                                         ResidentCase{"RegionCacheWalking", 1, false},
                                         ResidentCase{"RegionOnDemandWalking", 2, false}),
                         [](const testing::TestParamInfo<ResidentCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
