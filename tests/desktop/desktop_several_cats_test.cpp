// Top-most windows side by side on a desktop without a manager, where the
// layer keeps its windows on top itself: cats (and other programs' top-most
// windows) do not fight over the top, and windows moving elsewhere never
// wake a cat.
#include <algorithm>
#include <array>
#include <fstream>
#include <ostream>
#include <thread>

#include "desktop_fixture.h"

namespace {

// What a process has used so far: processor time, and how often it went to
// sleep and was woken (voluntary context switches).
struct Usage {
  double cpu_ms = 0;
  long wakeups = 0;
};

Usage UsageOf(pid_t pid) {
  Usage usage;
  const std::string proc = "/proc/" + std::to_string(pid);
  long long cpu_ns = 0;
  std::ifstream(proc + "/schedstat") >> cpu_ns;
  usage.cpu_ms = static_cast<double>(cpu_ns) / 1e6;
  std::ifstream status(proc + "/status");
  for (std::string key; status >> key;) {
    if (key == "voluntary_ctxt_switches:") status >> usage.wakeups;
  }
  return usage;
}

Usage Since(const Usage& before, pid_t pid) {
  const Usage now = UsageOf(pid);
  return {now.cpu_ms - before.cpu_ms, now.wakeups - before.wakeups};
}

// The test build's fixed seed: each of the five cats gets its own, and a
// twin that takes the same steps alone on a desktop of its own.
std::vector<std::string> SameSteps(size_t cat) {
  return {"TAZU_SEED=" + std::to_string(1000 + cat)};
}

class SeveralCatsTest : public DesktopTest {};

TEST_F(SeveralCatsTest, FiveCatsCostWhatEachDoesAloneAndTheServerStaysIdle) {
  constexpr size_t kCats = 5;
  constexpr auto kMeasured = 20s;
  ASSERT_TRUE(StartDesktop());
  std::array<DesktopSession, kCats> lone_desktops;
  std::array<TazuRun, kCats> cats, twins;
  for (size_t i = 0; i < kCats; ++i) {
    // Each cat walks a strip of the screen of its own: a cat walking over
    // another would expose it, which is work the twin alone never has.
    const int strip = kScreenWidth / static_cast<int>(kCats), left = strip * static_cast<int>(i);
    const TazuSettings settings{1, 0, left, 0, kScreenWidth - left - strip, 50};
    ASSERT_EQ(lone_desktops[i].Start({}), "");
    ASSERT_TRUE(twins[i].Start(lone_desktops[i], settings, SameSteps(i)));
    ASSERT_TRUE(cats[i].Start(desktop, settings, SameSteps(i)));
  }
  ASSERT_TRUE(WaitUntil(
      [&] {
        return FindCatWindows(desktop).size() == kCats &&
               std::all_of(lone_desktops.begin(), lone_desktops.end(),
                           [](DesktopSession& lone) { return FindCatWindow(lone) != 0; });
      },
      15s))
      << cats[0].Output() << twins[0].Output();

  const Usage server_start = UsageOf(desktop.server.pid);
  std::array<Usage, kCats> cat_starts, twin_starts;
  for (size_t i = 0; i < kCats; ++i) {
    cat_starts[i] = UsageOf(cats[i].process.pid);
    twin_starts[i] = UsageOf(twins[i].process.pid);
  }
  std::this_thread::sleep_for(kMeasured);
  const Usage server = Since(server_start, desktop.server.pid);
  for (size_t i = 0; i < kCats; ++i) {
    ASSERT_FALSE(HasExited(cats[i].process)) << cats[i].Output();
    const Usage used = Since(cat_starts[i], cats[i].process.pid);
    const Usage alone = Since(twin_starts[i], twins[i].process.pid);
    // Cats that fought over the top would wake each other: counted in
    // wakeups, which a busy machine does not inflate as it does processor
    // time. The twin takes the same steps, so the counts match closely.
    EXPECT_LE(static_cast<double>(used.wakeups), 1.1 * static_cast<double>(alone.wakeups) + 5)
        << "cat " << i << ": " << used.cpu_ms << " ms of processor time, " << used.wakeups
        << " wakeups; alone " << alone.cpu_ms << " ms, " << alone.wakeups << " wakeups";
  }
  const double server_limit_ms = 0.05 * std::chrono::milliseconds(kMeasured).count();
  EXPECT_LT(server.cpu_ms, server_limit_ms) << "the X server's processor time in ms";
}

// A cat kept to the left of the screen, a window moved every 50 ms on the
// right: the cat hears nothing of it, and sleeps from tick to tick.
TEST_F(SeveralCatsTest, ACatBesideAMovingWindowWakesOncePerTick) {
  constexpr int kTimer = 100;
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 600, kTimer}));  // x at most 374
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const XId plain = CreatePlainWindow(desktop, {500, 100, 200, 200}, 0x336699);
  const Usage start = UsageOf(run.process.pid);
  const auto begun = std::chrono::steady_clock::now();
  for (int move = 0; move < 100; ++move) {
    MoveWindowTo(desktop, plain, 460 + (move % 30) * 10, 100 + (move % 7) * 20);
    std::this_thread::sleep_for(50ms);
  }
  const Usage used = Since(start, run.process.pid);
  const auto elapsed = std::chrono::steady_clock::now() - begun;
  const double ticks = std::chrono::duration<double, std::milli>(elapsed).count() / kTimer;
  EXPECT_LE(static_cast<double>(used.wakeups), 1.2 * ticks + 2)
      << used.wakeups << " wakeups in " << ticks << " ticks, the cat at "
      << WindowRect(desktop, cat).x << "," << WindowRect(desktop, cat).y
      << "; its output: " << run.Output();
  EXPECT_LE(WindowRect(desktop, cat).x + 50, 460) << "the cat walked into the moving window";
}

struct CoverCase {
  const char* name;
  bool override_redirect;
};

void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class TopmostCoverTest : public DesktopTest, public testing::WithParamInterface<CoverCase> {
 protected:
  bool Below(XId lower, XId upper) {
    const std::vector<XId> order = StackingOrder(desktop);
    return std::find(order.begin(), order.end(), lower) <
           std::find(order.begin(), order.end(), upper);
  }
};

// Another program's top-most window over the cat stays over it; a normal
// window raised over both is still got over, though nothing new uncovers
// the cat then. Both cover the whole screen, wherever the cat walks.
TEST_P(TopmostCoverTest, TheCatNeverRisesOverItButOverANormalWindow) {
  ASSERT_TRUE(StartDesktop());
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {1, 0, 0, 0, 0, kSlowestTimer}, StillCatEnvironment()));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  const ScreenRect screen{0, 0, kScreenWidth, kScreenHeight};
  const XId topmost = CreateTopmostWindow(desktop, screen, 0x993366, GetParam().override_redirect);
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_TRUE(Below(cat, topmost)) << "the cat rose over the other top-most window";
  const XId plain = CreatePlainWindow(desktop, screen, 0x336699);
  RaiseWindow(desktop, plain);
  EXPECT_TRUE(WaitUntil([&] { return Below(plain, cat); }, 3s)) << "the cat stays under";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TopmostCoverTest,
                         testing::Values(CoverCase{"OverrideRedirect", true},
                                         CoverCase{"StateAbove", false}),
                         [](const testing::TestParamInfo<CoverCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
