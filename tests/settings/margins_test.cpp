// The Margins rule on a 1024 by 768 screen with the 50 by 50 frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "settings/settings.h"
#include "support/script_fixture.h"

namespace {

// The margins are listed as top, left, bottom, right, the order in which CheckMargins takes them.
struct MarginCase {
  const char* name;
  Margins margins;
  int fits;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }

class MarginRule : public testing::TestWithParam<MarginCase> {};

TEST_P(MarginRule, Decides) {
  SetStartupInputs(1024, 768);
  const Margins& m = GetParam().margins;
  EXPECT_EQ(CheckMargins(m.top, m.left, m.bottom, m.right), GetParam().fits);
}

constexpr int32_t kBig = INT32_MAX;

// A pair of margins fits when it and the 50-pixel frame do not exceed the screen: 500 + 474 + 50 =
// 1024 and 700 + 18 + 50 = 768 pass, one pixel more fails. Signs are judged singly, since -500 +
// 900 + 50 = 450 would otherwise pass. In wrapping 32-bit arithmetic, INT32_MAX twice plus 50
// comes to 48 and would seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarginRule,
    testing::Values(MarginCase{"None", {0, 0, 0, 0}, 1}, MarginCase{"Some", {10, 20, 30, 40}, 1},
                    MarginCase{"ExactlyFillingTheWidth", {0, 500, 0, 474}, 1},
                    MarginCase{"ExactlyFillingTheHeight", {700, 0, 18, 0}, 1},
                    MarginCase{"OnePixelTooWide", {0, 500, 0, 475}, 0},
                    MarginCase{"OnePixelTooTall", {700, 0, 19, 0}, 0},
                    MarginCase{"NegativeTop", {-1, 0, 0, 0}, 0},
                    MarginCase{"NegativeLeft", {0, -1, 0, 0}, 0},
                    MarginCase{"NegativeBottom", {0, 0, -1, 0}, 0},
                    MarginCase{"NegativeRight", {0, 0, 0, -1}, 0},
                    MarginCase{"NegativeMakingRoomForAnother", {0, -500, 0, 900}, 0},
                    MarginCase{"WouldOverflowThirtyTwoBits", {kBig, kBig, kBig, kBig}, 0},
                    MarginCase{"HugeLeftAndRight", {0, kBig, 0, kBig}, 0},
                    MarginCase{"HugeTop", {kBig, 0, 0, 0}, 0}),
    [](const testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

// Even with no margins the 50-pixel frame is wider than the 40-pixel screen.
TEST(MarginRule, AScreenSmallerThanTheFrameFitsNothing) {
  SetStartupInputs(40, 768);
  EXPECT_EQ(CheckMargins(0, 0, 0, 0), 0);
}

}  // namespace
