// The work area of each monitor and which monitor a point or a window is
// on, on a 1920 by 1024 screen with two monitors: a large one on the left
// and a smaller one at the top right, with no monitor below it.
#include <gtest/gtest.h>

#include "platform/x11/work_area.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1024;
constexpr RECT kMonitors[] = {{0, 0, 1280, 1024}, {1280, 0, 1920, 480}};

// The tests write == inside EXPECT_TRUE, where this operator is in scope. EXPECT_EQ would compare
// inside gtest's own templates, which do not look into this unnamed namespace.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The values run left, right, top, bottom, then a first and last position for each edge in the
// same order. EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a
// value.
PanelStrut Strut(std::initializer_list<long> values) {
  PanelStrut strut{};
  EXPECT_TRUE(StrutFromValues(values.begin(), static_cast<int>(values.size()), strut));
  return strut;
}

TEST(SubtractStruts, TakesEachPanelFromTheMonitorsItMeets) {
  struct Case {
    const char* what;
    PanelStrut strut;
    RECT left, right;
  };
  // Ends of a span are inclusive: a bottom panel over x 0 to 1279 misses the right monitor, which
  // starts at 1280. The panel at the small monitor's foot reserves 1024 - 480 + 28 = 572, and 1024
  // - 572 leaves a bottom of 452. The older strut has no span, but its top at 994 still lies below
  // the small monitor's 480. A strut that would use up a monitor is ignored there.
  const Case cases[] = {
      {"a bottom panel on the left monitor",
       Strut({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1279}),
       {0, 0, 1280, 994},
       kMonitors[1]},
      {"a top panel along the whole screen",
       Strut({0, 0, 25, 0, 0, 0, 0, 0, 0, 1919, 0, 0}),
       {0, 25, 1280, 1024},
       {1280, 25, 1920, 480}},
      {"a left panel",
       Strut({48, 0, 0, 0, 0, 1023, 0, 0, 0, 0, 0, 0}),
       {48, 0, 1280, 1024},
       kMonitors[1]},
      {"a right panel on the right monitor",
       Strut({0, 40, 0, 0, 0, 0, 0, 479, 0, 0, 0, 0}),
       kMonitors[0],
       {1280, 0, 1880, 480}},
      // Struts count from the screen's edge: below the small monitor lies
      // no monitor, and the panel at its foot reserves all of that too.
      {"a bottom panel at the foot of the small monitor",
       Strut({0, 0, 0, 1024 - 480 + 28, 0, 0, 0, 0, 0, 0, 1280, 1919}),
       kMonitors[0],
       {1280, 0, 1920, 452}},
      {"the older strut takes the whole edge",
       Strut({0, 0, 0, 30}),
       {0, 0, 1280, 994},
       kMonitors[1]},
      {"a strut that would leave nothing", Strut({0, 0, 0, 1024, 0, 0, 0, 0, 0, 0, 0, 1919}),
       kMonitors[0], kMonitors[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(SubtractStruts(kMonitors[0], kWidth, kHeight, &c.strut, 1) == c.left);
    EXPECT_TRUE(SubtractStruts(kMonitors[1], kWidth, kHeight, &c.strut, 1) == c.right);
  }
}

TEST(SubtractStruts, SeveralPanelsEachTakeTheirEdge) {
  const PanelStrut struts[] = {Strut({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1279}),
                               Strut({0, 0, 25, 0, 0, 0, 0, 0, 0, 1919, 0, 0})};
  EXPECT_TRUE(SubtractStruts(kMonitors[0], kWidth, kHeight, struts, 2) == (RECT{0, 25, 1280, 994}));
  EXPECT_TRUE(SubtractStruts(kMonitors[0], kWidth, kHeight, struts, 0) == kMonitors[0]);
}

TEST(StrutFromValues, TakesTwelveOrFourValuesOnly) {
  const long values[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  PanelStrut strut{};
  // The array holds twelve values, so a count of 13 has to be refused before anything is read.
  for (int count : {0, 3, 5, 11, 13}) EXPECT_FALSE(StrutFromValues(values, count, strut)) << count;
  ASSERT_TRUE(StrutFromValues(values, 12, strut));
  EXPECT_EQ(strut.bottom, 4);
  EXPECT_EQ(strut.bottom_end_x, 12);
}

TEST(IntersectWorkArea, CutsTheDesktopsWorkAreaToTheMonitor) {
  EXPECT_TRUE(IntersectWorkArea(kMonitors[0], {0, 0, 1920, 994}) == (RECT{0, 0, 1280, 994}));
  EXPECT_TRUE(IntersectWorkArea(kMonitors[1], {0, 0, 1920, 994}) == kMonitors[1]);
  // This area ends at x 1280 and starts at y 500, so it shares nothing with the small monitor, and
  // the whole monitor is given instead of an empty rectangle.
  EXPECT_TRUE(IntersectWorkArea(kMonitors[1], {0, 500, 1280, 1024}) == kMonitors[1]);
}

// The screen made 800 by 600: a monitor set by hand keeps its old size.
TEST(CutToScreen, KeepsTheMonitorsPartOnTheScreen) {
  const RECT screen{0, 0, 800, 600};
  EXPECT_TRUE(CutToScreen(kMonitors[0], screen) == screen);
  // The right monitor starts at 1280, beyond the screen's 800. The result is empty, which shows as
  // a right edge not past the left one.
  const RECT off = CutToScreen(kMonitors[1], screen);
  EXPECT_TRUE(off.right <= off.left);
}

TEST(MonitorIndexAt, FindsTheMonitorUnderAPointOrAsTheFlagsSay) {
  struct Case {
    const char* what;
    POINT point;
    DWORD flags;
    int expected;
  };
  // The nearest monitor goes by distance to the rectangle: (1290, 1000) is about 11 pixels right
  // of the large monitor but over 500 below the small one. From (1600, 700) the small one is about
  // 220 away and the large one about 320.
  const Case cases[] = {
      {"on the left monitor", {100, 900}, MONITOR_DEFAULTTONULL, 0},
      {"on the seam: the right monitor's first column", {1280, 100}, MONITOR_DEFAULTTONULL, 1},
      {"below the small monitor, none wanted", {1600, 700}, MONITOR_DEFAULTTONULL, -1},
      {"below the small monitor, the primary", {1600, 700}, MONITOR_DEFAULTTOPRIMARY, 1},
      {"below the small monitor, the nearest", {1600, 700}, MONITOR_DEFAULTTONEAREST, 1},
      {"near the left monitor's corner", {1290, 1000}, MONITOR_DEFAULTTONEAREST, 0},
      {"off the screen on the left", {-10, 500}, MONITOR_DEFAULTTONEAREST, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last argument is the primary monitor's index. It is 1 here so that the primary case
    // cannot pass by falling back to the first monitor.
    EXPECT_EQ(MonitorIndexAt(kMonitors, 2, c.point, c.flags, 1), c.expected);
  }
  // With no monitors even the nearest flag has nothing to choose, so the answer is -1.
  EXPECT_EQ(MonitorIndexAt(kMonitors, 0, {0, 0}, MONITOR_DEFAULTTONEAREST, 0), -1);
}

TEST(MonitorIndexOf, TakesTheMonitorWithMostOfTheWindow) {
  // The window spans x 1260 to 1310: 20 columns lie on the left monitor and 30 on the right.
  // Twenty pixels further left the split is 40 to 10, and the answer changes.
  EXPECT_EQ(MonitorIndexOf(kMonitors, 2, {1260, 100, 1310, 150}, MONITOR_DEFAULTTONULL, 0), 1);
  EXPECT_EQ(MonitorIndexOf(kMonitors, 2, {1240, 100, 1290, 150}, MONITOR_DEFAULTTONULL, 0), 0);
  EXPECT_EQ(MonitorIndexOf(kMonitors, 2, {1600, 700, 1650, 750}, MONITOR_DEFAULTTONULL, 0), -1);
  EXPECT_EQ(MonitorIndexOf(kMonitors, 2, {1600, 700, 1650, 750}, MONITOR_DEFAULTTONEAREST, 0), 1);
}

}  // namespace
