// Over 10,000 ticks in each display mode the program's X resources stay
// flat: every tick's pictures, contexts and shapes are given back.
#include <fstream>
#include <sstream>

#include "desktop_fixture.h"

namespace {

class ResourceLeakTest : public DesktopTest, public testing::WithParamInterface<int> {};

std::string Describe(const std::map<std::string, int>& counts) {
  std::string text;
  for (const auto& [type, count] : counts) text += type + "=" + std::to_string(count) + " ";
  return text;
}

// The program sleeps until its next tick and wakes once for it, so the
// times it gave up the processor count its ticks (and a few more).
long Wakeups(const ChildProcess& process) {
  std::ifstream status("/proc/" + std::to_string(process.pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      return std::stol(line.substr(line.find(':') + 1));
    }
  }
  return -1;
}

// Timers, as on the platform, tick at most every 10 ms: 10,000 ticks take
// at least 100 seconds, and each tick wakes the program at least once.
TEST_P(ResourceLeakTest, ResourcesStayFlatOver10000Ticks) {
  constexpr int kTicks = 10000;
  constexpr auto kPeriod = 10ms;
  ASSERT_TRUE(StartDesktop({true, false}));
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {GetParam(), 0, 0, 0, 0, static_cast<int>(kPeriod.count())}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  ASSERT_TRUE(WaitUntil([&] { return Wakeups(run.process) > 100; }, 30s));
  const std::map<std::string, int> before = ClientResources(desktop, cat);
  ASSERT_FALSE(before.empty()) << "no X-Resource counts";
  const long start = Wakeups(run.process);
  const auto end = std::chrono::steady_clock::now() + kTicks * kPeriod;
  WaitUntil([&] { return std::chrono::steady_clock::now() >= end; }, kTicks * kPeriod + 1s);
  EXPECT_TRUE(WaitUntil([&] { return Wakeups(run.process) >= start + kTicks; }, 60s))
      << "only " << Wakeups(run.process) - start << " wakeups";
  ASSERT_FALSE(HasExited(run.process));
  const std::map<std::string, int> after = ClientResources(desktop, cat);
  for (const char* type : {"PIXMAP", "GC", "WINDOW", "CURSOR", "PICTURE", "REGION"}) {
    const int had = before.count(type) ? before.at(type) : 0;
    const int has = after.count(type) ? after.at(type) : 0;
    EXPECT_EQ(has, had) << type << ": before " << Describe(before) << "after " << Describe(after);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ResourceLeakTest, testing::Values(0, 1, 2));

}  // namespace
