// How much of its own code a running cat keeps resident. The code its ticks
// run lies together at the start of the text (platform/posix/hot_code.ld);
// what only the start ran is handed back once the loop has run some ticks
// (128 waits: about 6 s at this test's pace). The
// kernel maps a file's pages in blocks of 64 KB, so a cat whose running code
// is all in the list keeps one block, and every function missing from it
// can bring another one back. On these desktops one more block is resident
// (some path of theirs is not listed yet): two of the text's four.
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "desktop_fixture.h"

namespace {

// The resident kilobytes of the first executable mapping whose file `is`
// says yes to; -1 when there is none.
long ResidentCodeKb(pid_t process, const std::function<bool(const std::string&)>& is) {
  std::ifstream smaps("/proc/" + std::to_string(process) + "/smaps");
  std::string line;
  bool in_code = false;
  while (std::getline(smaps, line)) {
    const size_t path = line.rfind(' ');
    if (line.find(" r-xp ") != std::string::npos) {
      in_code = path != std::string::npos && is(line.substr(path + 1));
    } else if (in_code && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

long ResidentCodeKb(pid_t process, const std::string& program) {
  return ResidentCodeKb(process, [&](const std::string& file) { return file == program; });
}

bool IsXlib(const std::string& file) { return file.find("/libX11.so") != std::string::npos; }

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
  // The cat draws, moves (unless still) and reshapes, is trimmed, and goes
  // on for some sixty ticks more.
  const std::string program = run.directory + "/tazu";
  ASSERT_GE(ResidentCodeKb(run.process.pid, program), 0) << "no code mapping of " << program;
  WaitUntil([&] { return ResidentCodeKb(run.process.pid, program) <= 128; }, 20s);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  // The ticks call into Xlib seldom if at all: its start-up code goes too.
  EXPECT_LE(ResidentCodeKb(run.process.pid, IsXlib), 128);
  EXPECT_LE(ResidentCodeKb(run.process.pid, program), 128)
      << "the running code is not all in platform/posix/hot_code.ld "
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
