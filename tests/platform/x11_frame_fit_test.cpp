// A framed window's place: the program's own where the whole frame fits,
// else moved the least so that it does.
#include <gtest/gtest.h>

#include "platform/x11/frame_fit.h"

namespace {

TEST(FitFrameOnScreen, KeepsTheWholeFrameOnTheScreen) {
  // A 400 by 300 client in a frame of 1 on the sides and bottom and a
  // 20-pixel title bar, on a 1280 by 1024 screen.
  const FrameExtents frame{1, 1, 20, 1};
  struct Case {
    const char* what;
    ClientPlace wanted, expected;
    int screen_width, screen_height;
  };
  const Case cases[] = {
      {"room all round: as asked", {100, 200}, {100, 200}, 1280, 1024},
      {"at the top: the title bar comes down onto the screen", {100, 0}, {100, 20}, 1280, 1024},
      {"past the left edge", {-50, 200}, {1, 200}, 1280, 1024},
      {"past the bottom right corner", {1000, 900}, {879, 723}, 1280, 1024},
      {"exactly fitting", {1, 20}, {1, 20}, 402, 321},
      {"a screen too small: the frame's corner on it", {30, 30}, {1, 20}, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClientPlace place =
        FitFrameOnScreen(c.wanted, 400, 300, frame, c.screen_width, c.screen_height);
    EXPECT_EQ(place.x, c.expected.x);
    EXPECT_EQ(place.y, c.expected.y);
  }
}

}  // namespace
