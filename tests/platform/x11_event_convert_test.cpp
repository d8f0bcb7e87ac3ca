// An event's request number rebuilt from the 32 bits XCB keeps of it.
#include <gtest/gtest.h>

#include "platform/x11/event_convert.h"

namespace {

struct Widening {
  const char* what;
  uint64_t latest_made;
  uint32_t low;
  uint64_t expected;
};

TEST(EventConvertTest, TheRequestNumberIsTheLatestMadeThatEndsInTheEventsBits) {
  const Widening cases[] = {
      {"before any wrap", 0x10, 0x05, 0x05},
      {"the latest request itself", 0x10, 0x10, 0x10},
      {"after a wrap, a request since it", 0x1'0000'0010, 0x05, 0x1'0000'0005},
      {"after a wrap, a request from before it", 0x1'0000'0010, 0xFFFF'FFF0, 0xFFFF'FFF0},
      {"after two wraps", 0x2'0000'0003, 0xFFFF'FFFF, 0x1'FFFF'FFFF},
      {"bits above the latest, before any wrap, are kept", 0x10, 0x20, 0x20},
  };
  for (const Widening& c : cases) {
    EXPECT_EQ(WidenedRequestNumber(c.latest_made, c.low), c.expected) << c.what;
  }
}

// A request XCB sent: Xlib's count, the nearest, may be a few behind it
// (XCB sent since) or ahead (Xlib made its own since).
TEST(EventConvertTest, ASentRequestsNumberIsTheNearestToXlibsCountThatEndsInItsBits) {
  const Widening cases[] = {
      {"Xlib behind, before any wrap", 0x10, 0x15, 0x15},
      {"Xlib ahead, before any wrap", 0x15, 0x10, 0x10},
      {"XCB past a wrap Xlib has not seen", 0xFFFF'FFF0, 0x03, 0x1'0000'0003},
      {"Xlib past a wrap, the request from before it", 0x1'0000'0003, 0xFFFF'FFF0, 0xFFFF'FFF0},
      {"the same request", 0x2'0000'0040, 0x40, 0x2'0000'0040},
  };
  for (const Widening& c : cases) {
    EXPECT_EQ(NearestRequestNumber(c.latest_made, c.low), c.expected) << c.what;
  }
}

}  // namespace
