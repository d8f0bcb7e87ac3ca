// The alpha a window with an alpha visual gets from its region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/region_rectangles.h"
#include "platform/x11/shape_alpha.h"

namespace {

constexpr int kSize = 6;
constexpr uint32_t kColour = 0x123456;

// Rows of a 6x6 window after the alpha: '#' opaque (the colour kept under
// alpha 255), '.' clear (0x00000000), '?' left as it was.
std::vector<std::string> Picture(const std::vector<uint32_t>& pixels) {
  std::vector<std::string> rows;
  for (int y = 0; y < kSize; ++y) {
    std::string row;
    for (int x = 0; x < kSize; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * kSize + x)];
      row += p == (0xFF000000u | kColour) ? '#' : p == 0 ? '.' : p == kColour ? '?' : '!';
    }
    rows.push_back(row);
  }
  return rows;
}

// Two bands: an L of a wide bar over a narrow one, with a hole between two
// pieces of the lower band.
HRGN LShape() {
  HRGN shape = CreateRectRgn(0, 0, 6, 2);
  HRGN left = CreateRectRgn(0, 2, 2, 5);
  HRGN right = CreateRectRgn(4, 2, 5, 5);
  CombineRgn(shape, shape, left, RGN_OR);
  CombineRgn(shape, shape, right, RGN_OR);
  DeleteObject(left);
  DeleteObject(right);
  return shape;
}

struct AlphaCase {
  const char* name;
  HRGN (*region)();  // null: the window has no region
  RECT area;
  std::vector<std::string> expected;
};

class ShapeAlphaTest : public testing::TestWithParam<AlphaCase> {};

TEST_P(ShapeAlphaTest, OpaqueInsideTheRegionClearOutsideOnlyInTheArea) {
  const AlphaCase& c = GetParam();
  std::vector<uint32_t> pixels(kSize * kSize, kColour);
  HRGN region = c.region ? c.region() : nullptr;
  ApplyShapeAlpha(region ? RegionRectangles(region) : std::span<const RegionRect>{},
                  region != nullptr, c.area, pixels.data(), kSize);
  EXPECT_EQ(Picture(pixels), c.expected);
  if (region) DeleteObject(region);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, ShapeAlphaTest,
    testing::Values(AlphaCase{"NoRegionIsOpaque",
                              nullptr,
                              {0, 0, 6, 6},
                              {"######", "######", "######", "######", "######", "######"}},
                    AlphaCase{"EmptyRegionIsClear",
                              [] { return CreateRectRgn(0, 0, 0, 0); },
                              {0, 0, 6, 6},
                              {"......", "......", "......", "......", "......", "......"}},
                    AlphaCase{"BandsAndAHole",
                              LShape,
                              {0, 0, 6, 6},
                              {"######", "######", "##..#.", "##..#.", "##..#.", "......"}},
                    AlphaCase{"OnlyTheAreaPainted",
                              LShape,
                              {1, 1, 5, 4},
                              {"??????", "?####?", "?#..#?", "?#..#?", "??????", "??????"}},
                    AlphaCase{"RegionPastTheWindowIsCut",
                              [] { return CreateRectRgn(-3, 4, 20, 40); },
                              {0, 0, 6, 6},
                              {"......", "......", "......", "......", "######", "######"}}),
    [](const testing::TestParamInfo<AlphaCase>& info) { return std::string(info.param.name); });

}  // namespace
