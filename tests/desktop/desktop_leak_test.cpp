// Over 10,000 ticks in each display mode the program's X resources stay
// flat: every tick's pictures, contexts and shapes are given back.
#include "desktop_fixture.h"

namespace {

class ResourceLeakTest : public DesktopTest, public testing::WithParamInterface<int> {};

std::string Describe(const std::map<std::string, int>& counts) {
  std::string text;
  for (const auto& [type, count] : counts) text += type + "=" + std::to_string(count) + " ";
  return text;
}

// With a 1 ms timer the 10,000 ticks take at least ten seconds; the cat's
// moves are counted to be sure it was running all along.
TEST_P(ResourceLeakTest, ResourcesStayFlatOver10000Ticks) {
  ASSERT_TRUE(StartDesktop({true, false}));
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {GetParam(), 0, 0, 0, 0, 1}));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  WaitUntil([] { return false; }, 500ms);
  const std::map<std::string, int> before = ClientResources(desktop, cat);
  ASSERT_FALSE(before.empty()) << "no X-Resource counts";
  int moves = 0;
  ScreenRect last = WindowRect(desktop, cat);
  const auto deadline = std::chrono::steady_clock::now() + 12s;
  while (std::chrono::steady_clock::now() < deadline) {
    WaitUntil([] { return false; }, 20ms);
    const ScreenRect now = WindowRect(desktop, cat);
    if (!(now == last)) ++moves;
    last = now;
  }
  ASSERT_FALSE(HasExited(run.process));
  EXPECT_GT(moves, 50) << "the cat was hardly running";
  const std::map<std::string, int> after = ClientResources(desktop, cat);
  for (const char* type : {"PIXMAP", "GC", "WINDOW", "CURSOR", "PICTURE", "REGION"}) {
    const int had = before.count(type) ? before.at(type) : 0;
    const int has = after.count(type) ? after.at(type) : 0;
    EXPECT_EQ(has, had) << type << ": before " << Describe(before) << "after " << Describe(after);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ResourceLeakTest, testing::Values(0, 1, 2));

}  // namespace
