#include <gtest/gtest.h>

#include <cstdint>

#include "platform/x11/mouse_params.h"

namespace {

// The window procedure reads the point back as the platform's code does:
// low and high words, each taken as a signed 16-bit value.
TEST(X11MouseParams, ClientPointReadsBackSignedFromBothWords) {
  struct Case {
    int x, y;
    WORD low, high;
  };
  const Case cases[] = {{0, 0, 0, 0},           {25, 30, 25, 30},
                        {-3, 60, 0xFFFD, 60},   {-40, -60, 0xFFD8, 0xFFC4},
                        {1023, 767, 1023, 767}, {40000, 0, 40000 & 0xFFFF, 0}};
  for (const Case& c : cases) {
    LPARAM packed = PackClientPoint(c.x, c.y);
    EXPECT_EQ(LOWORD(packed), c.low) << c.x;
    EXPECT_EQ(HIWORD(packed), c.high) << c.y;
    if (c.x > -32768 && c.x < 32768) {
      EXPECT_EQ(static_cast<int16_t>(LOWORD(packed)), c.x);
    }
    EXPECT_EQ(static_cast<int16_t>(HIWORD(packed)), c.y);
    EXPECT_EQ(packed >> 32, 0) << "only the low 32 bits carry the point";
  }
}

// A press message already counts its button as held; a release no longer.
TEST(X11MouseParams, KeyFlagsDescribeTheStateAfterTheEvent) {
  struct Case {
    HeldKeys before;
    int button;
    bool press;
    WPARAM flags;
  };
  const Case cases[] = {
      {{}, 1, true, MK_LBUTTON},
      {{.left = true}, 1, false, 0},
      {{}, 3, true, MK_RBUTTON},
      {{.left = true}, 0, false, MK_LBUTTON},  // a move while the left button is held
      {{.left = true}, 3, true, MK_LBUTTON | MK_RBUTTON},
      {{.middle = true, .shift = true}, 0, false, MK_MBUTTON | MK_SHIFT},
      {{.control = true}, 2, true, MK_MBUTTON | MK_CONTROL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MouseKeyFlags(c.before, c.button, c.press), c.flags) << c.button << c.press;
  }
}

}  // namespace
