// The cat walks on its own inside the margins; margins that do not fit are
// told first.
#include <set>

#include "desktop_fixture.h"

namespace {

class MotionTest : public DesktopTest, public testing::WithParamInterface<int> {};

TEST_P(MotionTest, MovesAndChangesImagesWithoutLeavingTheMargins) {
  ASSERT_TRUE(StartDesktop({true, false}));
  const TazuSettings settings{GetParam(), 120, 200, 180, 260, 10};
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, settings));
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  std::set<std::pair<int, int>> places;
  std::set<std::vector<uint32_t>> looks;
  // A resting cat may sit or nap for minutes of its ticks: on a fast timer
  // it is watched until it has been in a few places and shown a few images,
  // or for a minute and a half (some 9000 ticks).
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  while (std::chrono::steady_clock::now() < deadline && (places.size() < 6 || looks.size() < 3)) {
    const ScreenRect rect = WindowRect(desktop, cat);
    ASSERT_TRUE(InsideLimits(rect, settings)) << rect.x << "," << rect.y;
    places.insert({rect.x, rect.y});
    if (looks.size() < 50) looks.insert(GrabWindow(desktop, cat).rgb);
  }
  EXPECT_GE(places.size(), 6u) << "the cat hardly moves";
  EXPECT_GE(looks.size(), 3u) << "the cat's image does not change";
  EXPECT_FALSE(HasExited(run.process));
}

INSTANTIATE_TEST_SUITE_P(Modes, MotionTest, testing::Values(0, 1, 2));

// The box comes before the window; once it is answered the cat starts with
// no margins at all.
TEST_F(DesktopTest, MarginsThatDoNotFitAreToldFirst) {
  ASSERT_TRUE(StartDesktop({true, false}));
  WatchMaps(desktop);
  TazuRun run;
  ASSERT_TRUE(run.Start(desktop, {1, 0, 600, 0, 600, kSlowestTimer}));
  const XId box = WaitForBox();
  ASSERT_NE(box, 0u) << run.Output();
  EXPECT_EQ(BoxText(box), "Invalid Margin Values !");
  EXPECT_EQ(FindCatWindow(desktop), 0u);
  AnswerBox(box);
  const XId cat = WaitForCat();
  ASSERT_NE(cat, 0u) << run.Output();
  EXPECT_TRUE(InsideLimits(WindowRect(desktop, cat), {}));
}

}  // namespace
