// Cursor bitmaps in each order a server may ask for: the leftmost pixel must
// land where that server looks for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/x11/bitmap_order.h"

namespace {

TEST(BitmapOrder, LeftmostPixelLandsWhereTheServerLooks) {
  // One row of 32 pixels with only the leftmost set, and one with only
  // pixel 9 set (second byte, second bit in the XBM layout).
  struct Case {
    const char* what;
    BitmapOrder order;
    std::vector<uint8_t> leftmost, ninth;
  };
  const Case cases[] = {
      {"least significant first, as ours", {false, false, 4}, {1, 0, 0, 0}, {0, 2, 0, 0}},
      {"byte units, most significant bit first",
       {true, false, 1},
       {0x80, 0, 0, 0},
       {0, 0x40, 0, 0}},
      {"most significant first in 32-bit units", {true, true, 4}, {0x80, 0, 0, 0}, {0, 0x40, 0, 0}},
      {"low bit first, high byte first, 32-bit units",
       {false, true, 4},
       {0, 0, 0, 1},
       {0, 0, 2, 0}},
      {"high bit first, low byte first, 16-bit units",
       {true, false, 2},
       {0, 0x80, 0, 0},
       {0x40, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> leftmost = {1, 0, 0, 0}, ninth = {0, 2, 0, 0};
    ToServerBitmapOrder(leftmost, c.order);
    ToServerBitmapOrder(ninth, c.order);
    EXPECT_EQ(leftmost, c.leftmost);
    EXPECT_EQ(ninth, c.ninth);
  }
}

}  // namespace
