// Over 10,000 ticks in each display mode the program's X resources stay
// flat: every tick's pictures and contexts are given back, and the shapes
// the window keeps on the server stay within their bound; the requests'
// numbers stay right.
#include <fstream>
#include <sstream>

#include "desktop_fixture.h"
#include "platform/x11/shape_cache.h"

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

// Some looks at the cat show exactly one of its images, shape and colours.
bool ShowsItsImages(DesktopSession& desktop, XId cat) {
  int matched = 0;
  WaitUntil([&] { return MatchShapeSnapshot(TakeShapeSnapshot(desktop, cat)) && ++matched >= 5; },
            30s);
  return matched >= 5;
}

// Timers, as on the platform, tick at most every 10 ms: 10,000 ticks take
// at least 100 seconds, and each tick wakes the program at least once. The
// seed's cat shows some 220 of its images by then: in the region modes the
// window's cache of shapes has been full for long, giving up the oldest.
TEST_P(ResourceLeakTest, ResourcesStayFlatOver10000Ticks) {
  constexpr int kTicks = 10000;
  constexpr auto kPeriod = 10ms;
  const bool shapes = GetParam() != 0;
  ASSERT_TRUE(StartDesktop({true, false}));
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {GetParam(), 0, 0, 0, 0, static_cast<int>(kPeriod.count())},
                        {"TAZU_SEED=5"}));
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
  // Some 70,000 requests, past the 65,536 after which the numbers the
  // responses carry repeat: neither Xlib nor XCB lost count of them.
  EXPECT_EQ(run.Output().find("sequence"), std::string::npos) << run.Output();
  EXPECT_EQ(run.Output().find("[xcb]"), std::string::npos) << run.Output();
  const std::map<std::string, int> after = ClientResources(desktop, cat);
  auto count = [](const std::map<std::string, int>& counts, const char* type) {
    return counts.count(type) ? counts.at(type) : 0;
  };
  for (const char* type : {"PIXMAP", "GC", "WINDOW", "CURSOR", "PICTURE", "REGION"}) {
    EXPECT_EQ(count(after, type), count(before, type))
        << type << ": before " << Describe(before) << "after " << Describe(after);
  }
  // The server's name for the regions the window's shapes are kept in.
  constexpr const char* kRegions = "XFixesRegion";
  const int most = static_cast<int>(kMostCachedShapes);
  EXPECT_LE(count(after, kRegions), count(before, kRegions) + most) << Describe(after);
  if (!shapes) return;
  EXPECT_GE(count(after, kRegions), most) << "the shapes never filled the cache";
  EXPECT_TRUE(ShowsItsImages(desktop, cat)) << "a shape taken after many were given up is wrong";
}

INSTANTIATE_TEST_SUITE_P(Modes, ResourceLeakTest, testing::Values(0, 1, 2));

}  // namespace
