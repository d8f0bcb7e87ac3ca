/*
 * Feeds sequences of pointer presses to the double-click check. A ClickHistory carries the earlier
 * press from one call to the next, so the order of calls matters and each scenario starts with a
 * new history. The second press must come soon enough and close enough, in the same window and
 * with the same button.
 */
#include <gtest/gtest.h>

#include "platform/x11/double_click.h"

namespace {

// Only the addresses matter: they stand for two different windows.
int window_a, window_b;

PointerPress Press(uint32_t time, int32_t x, int32_t y, const void* window = &window_a,
                   int button = 1) {
  return {time, x, y, window, button};
}

TEST(X11DoubleClick, SecondPressSoonAndCloseIsADoubleClick) {
  struct Case {
    const char* what;
    PointerPress second;
    bool wants;
    bool expected;
  };
  // The first press is at time 1000 and 100, 200. An offset of 2 pixels still counts, 3 does not.
  const Case cases[] = {
      {"same place at once", Press(1080, 100, 200), true, true},
      {"at the time limit", Press(1000 + kDoubleClickMs, 100, 200), true, true},
      {"too late", Press(1001 + kDoubleClickMs, 100, 200), true, false},
      {"inside the box", Press(1100, 102, 198), true, true},
      {"just outside the box", Press(1100, 103, 200), true, false},
      {"another window", Press(1100, 100, 200, &window_b), true, false},
      {"another button", Press(1100, 100, 200, &window_a, 3), true, false},
      {"class without double clicks", Press(1100, 100, 200), false, false},
  };
  for (const Case& c : cases) {
    ClickHistory history;
    EXPECT_FALSE(IsDoubleClick(history, Press(1000, 100, 200), c.wants)) << c.what;
    EXPECT_EQ(IsDoubleClick(history, c.second, c.wants), c.expected) << c.what;
  }
}

TEST(X11DoubleClick, AThirdQuickPressStartsAfresh) {
  ClickHistory history;
  EXPECT_FALSE(IsDoubleClick(history, Press(1000, 10, 10), true));
  EXPECT_TRUE(IsDoubleClick(history, Press(1100, 10, 10), true));
  // The second press used up the pair, so this one counts as a first press again.
  EXPECT_FALSE(IsDoubleClick(history, Press(1200, 10, 10), true));
  EXPECT_TRUE(IsDoubleClick(history, Press(1300, 10, 10), true));
}

TEST(X11DoubleClick, APressInBetweenCancelsTheFirst) {
  ClickHistory history;
  IsDoubleClick(history, Press(1000, 10, 10), true);
  // Button 3 takes the place of button 1 in the history, so the last press finds no match.
  IsDoubleClick(history, Press(1050, 10, 10, &window_a, 3), true);
  EXPECT_FALSE(IsDoubleClick(history, Press(1100, 10, 10), true));
}

TEST(X11DoubleClick, TheServerClockMayWrapBetweenThePresses) {
  ClickHistory history;
  // Modulo 2^32 the gap is 0x150, or 336 ms, although the second time is the smaller number.
  IsDoubleClick(history, Press(0xFFFFFF00u, 10, 10), true);
  EXPECT_TRUE(IsDoubleClick(history, Press(0x00000050u, 10, 10), true));
}

}  // namespace
