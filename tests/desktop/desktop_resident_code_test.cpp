// How much of its own code and read-only data a running cat keeps resident.
// The code its ticks run is in segments of its own (what every mode runs,
// what only the composited mode runs, what only the modes with regions
// run), and the read-only data it reads lies with the tables made read-only
// after relocation (platform/posix/hot_code.ld); what only the start ran or
// read is handed back once the loop has run some ticks (128 waits: about
// 6 s at this test's pace). The kernel maps a file's pages in blocks of
// 64 KB clipped to the mapping, so a cat whose running code is all in the
// list keeps those segments, and every function missing from them can
// bring a block of the rest of the text back. On these desktops one more
// block is resident (some path of theirs is not listed yet). The rest of
// the read-only data (the start's tables, the dialogs' and boxes' texts,
// the embedded files) stays out.
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "desktop_fixture.h"

namespace {

// The resident kilobytes of the mappings of the files `is` says yes to:
// their executable ones, or the read-only one that follows their code (the
// read-only data); -1 when there is none.
enum class Pages { kCode, kReadOnlyData };

long ResidentKb(pid_t process, Pages pages, const std::function<bool(const std::string&)>& is) {
  std::ifstream smaps("/proc/" + std::to_string(process) + "/smaps");
  long code = -1, data = -1;
  long* counted = nullptr;  // where the current mapping's Rss is added
  std::string line;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    if (range.find('-') != std::string::npos) {  // a mapping's heading, its file last
      counted = nullptr;
      if (!is(line.substr(line.rfind(' ') + 1))) continue;
      if (permissions == "r-xp") {
        counted = &code;
      } else if (permissions == "r--p" && code >= 0 && data < 0) {
        counted = &data;
      }
      if (counted != nullptr && *counted < 0) *counted = 0;
    } else if (counted != nullptr && range == "Rss:") {
      *counted += std::stol(permissions);
    }
  }
  return pages == Pages::kCode ? code : data;
}

long ResidentCodeKb(pid_t process, const std::function<bool(const std::string&)>& is) {
  return ResidentKb(process, Pages::kCode, is);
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

TEST_P(ResidentCodeTest, KeepsItsRunningCodeAndNoOtherData) {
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
  EXPECT_EQ(ResidentKb(run.process.pid, Pages::kReadOnlyData,
                       [&](const std::string& file) { return file == program; }),
            0)
      << "the running code reads read-only data not in platform/posix/hot_code.ld";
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
