// What the program asks of the system between ticks, as strace sees it: a
// tick that changes nothing costs the one poll() it sleeps in; a tick that
// changes something adds one write; the connection is read only after a
// poll() has said it is readable. And a connection that breaks ends it.
#include <algorithm>
#include <fstream>

#include "desktop_fixture.h"

namespace {

struct SystemCall {
  std::string name;
  std::string text;  // the whole line, arguments and result
};

SystemCall ParseCall(const std::string& line) {
  size_t start = line.find_first_not_of("0123456789 ");  // strace -f's process id
  if (start == std::string::npos) start = 0;
  const size_t open = line.find('(', start);
  return {line.substr(start, open == std::string::npos ? 0 : open - start), line};
}

std::vector<SystemCall> ReadCalls(const std::string& path) {
  std::ifstream file(path);
  std::vector<SystemCall> calls;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.find("+++") == std::string::npos) calls.push_back(ParseCall(line));
  }
  return calls;
}

// The loop's wait: one poll() on the connection and the end signals' pipe.
bool IsWait(const SystemCall& call) {
  return call.name == "poll" && call.text.find("], 2,") != std::string::npos;
}
bool SaysReadable(const SystemCall& call) {
  const size_t result = call.text.rfind(" = ");
  return call.name == "poll" && result != std::string::npos &&
         call.text.find("revents=POLLIN", result) != std::string::npos;
}
bool IsRead(const SystemCall& call) {
  return call.name == "read" || call.name == "readv" || call.name == "recvmsg" ||
         call.name == "recvfrom";
}
bool IsWrite(const SystemCall& call) {
  return call.name == "write" || call.name == "writev" || call.name == "sendmsg" ||
         call.name == "sendto";
}

long CountWaits(const std::vector<SystemCall>& calls) {
  return std::count_if(calls.begin(), calls.end(), IsWait);
}

std::string Listing(const std::vector<SystemCall>& calls) {
  std::string text;
  for (const SystemCall& call : calls) text += call.text.substr(0, 160) + "\n";
  return text;
}

struct WaitCase {
  const char* name;
  int mode;
  bool composited;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitTest : public CatOnDesktopTest, public testing::WithParamInterface<WaitCase> {
 protected:
  // The running program's system calls over `waits` of its waits (the first
  // one it was in when strace came dropped).
  std::vector<SystemCall> TraceWaits(long waits) {
    const std::string path = run.directory + "/calls.txt";
    ChildProcess strace =
        StartProcess({"strace", "-f", "-qq", "-o", path, "-p", std::to_string(run.process.pid)});
    const bool traced = WaitUntil([&] { return CountWaits(ReadCalls(path)) > waits; }, 30s);
    StopProcess(strace);
    EXPECT_TRUE(traced) << "strace saw no ticks:\n" << Listing(ReadCalls(path));
    std::vector<SystemCall> calls = ReadCalls(path);
    const auto first = std::find_if(calls.begin(), calls.end(), IsWait);
    calls.erase(calls.begin(), first == calls.end() ? first : first + 1);
    return calls;
  }
  static TazuSettings SettingsFor(const WaitCase& param) {
    TazuSettings settings;
    settings.mode = param.mode;
    settings.timer = 50;
    return settings;
  }
};

std::string CaseName(const testing::TestParamInfo<WaitCase>& info) { return info.param.name; }

using StillCatWaitTest = WaitTest;

// The still cat's ticks change nothing: between its waits the program
// neither writes nor reads nor asks anything else of the system.
TEST_P(StillCatWaitTest, MakesNoCallButItsWait) {
  composited = GetParam().composited;
  ASSERT_NO_FATAL_FAILURE(StartCat(SettingsFor(GetParam())));
  const std::vector<SystemCall> calls = TraceWaits(20);
  for (const SystemCall& call : calls) {
    EXPECT_TRUE(IsWait(call)) << "a call beside the wait:\n" << Listing(calls);
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, StillCatWaitTest,
                         testing::Values(WaitCase{"Composite", 0, false},
                                         WaitCase{"RegionCache", 1, false},
                                         WaitCase{"RegionOnDemand", 2, false},
                                         WaitCase{"CompositeUnderACompositor", 0, true},
                                         WaitCase{"RegionCacheUnderACompositor", 1, true}),
                         CaseName);

class MovingCatWaitTest : public WaitTest {};

// A tick of the built-in cat changes picture or place often: each wakeup
// sends what its tick made in at most one write, with no poll() for room
// before it, and every read of the connection follows a poll() that said
// there is something to read. No
// window manager: a manager's first moves of a window are each looked at
// with a round trip, by design, until the manager has earned trust.
TEST_P(MovingCatWaitTest, WritesOnceAWakeupAndReadsOnlyWhatCame) {
  ASSERT_TRUE(StartDesktop({false, GetParam().composited}));
  ASSERT_TRUE(run.Start(desktop, SettingsFor(GetParam()), {"TAZU_SEED=1"}));
  cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const std::vector<SystemCall> calls = TraceWaits(40);
  int writes = 0, writes_this_wakeup = 0;
  const SystemCall* previous = nullptr;
  for (const SystemCall& call : calls) {
    if (IsWait(call)) writes_this_wakeup = 0;
    EXPECT_TRUE(call.name != "poll" || IsWait(call)) << "a poll() beside the wait:\n"
                                                     << Listing(calls);
    if (IsWrite(call)) {
      ++writes;
      EXPECT_EQ(++writes_this_wakeup, 1) << "two writes in one wakeup:\n" << Listing(calls);
    }
    if (IsRead(call)) {
      EXPECT_TRUE(previous != nullptr && SaysReadable(*previous)) << "a read no poll() asked for:\n"
                                                                  << Listing(calls);
    }
    previous = &call;
  }
  EXPECT_GT(writes, 0) << "the cat never changed:\n" << Listing(calls);
}

// Mode 0 reads the screen under each new place and waits for it (a reply
// waited for is a second poll and read, by design of that mode for now).
INSTANTIATE_TEST_SUITE_P(Desktops, MovingCatWaitTest,
                         testing::Values(WaitCase{"RegionCache", 1, false},
                                         WaitCase{"RegionOnDemand", 2, false},
                                         WaitCase{"RegionCacheUnderACompositor", 1, true}),
                         CaseName);

using ConnectionTest = CatOnDesktopTest;

// The server going away while the program sleeps in its wait ends the
// program at once, with a word on standard error and its exit code 0.
TEST_F(ConnectionTest, AServerThatGoesEndsTheProgramWithZero) {
  ASSERT_NO_FATAL_FAILURE(StartCat({}));
  desktop.Stop();
  ASSERT_TRUE(run.Ended(10s)) << "still running without its server";
  EXPECT_EQ(run.process.exit_code, 0) << run.Output();
  EXPECT_NE(run.Output().find("lost the connection to the X display"), std::string::npos)
      << run.Output();
}

}  // namespace
