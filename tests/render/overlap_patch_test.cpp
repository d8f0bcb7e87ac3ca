/*
 * Checks FindOverlapPatch for a 50 by 50 window moved by (dx, dy). Its return value says whether
 * the old and new places overlap, and the patch says which rectangle to copy from where to where.
 */
#include "render/overlap_patch.h"

#include <gtest/gtest.h>

namespace {

// A positive distance offsets the source and a negative one the target: (7, -3) copies from (7, 0)
// to (0, 3), and 43 by 47 is 50 less each distance.
struct PatchCase {
  int32_t dx;
  int32_t dy;
  int overlaps;
  OverlapPatch expected;
};

class OverlapPatchTest : public testing::TestWithParam<PatchCase> {};

TEST_P(OverlapPatchTest, CopiesTheOverlapOfTheTwoPlaces) {
  const PatchCase& c = GetParam();
  // No expected patch holds -1, so a field left unwritten fails its comparison.
  OverlapPatch patch{-1, -1, -1, -1, -1, -1};
  ASSERT_EQ(FindOverlapPatch(c.dx, c.dy, 50, 50, patch), c.overlaps);
  // Without an overlap the row's patch is only a filler.
  if (!c.overlaps) return;
  EXPECT_EQ(patch.source_x, c.expected.source_x);
  EXPECT_EQ(patch.source_y, c.expected.source_y);
  EXPECT_EQ(patch.target_x, c.expected.target_x);
  EXPECT_EQ(patch.target_y, c.expected.target_y);
  EXPECT_EQ(patch.width, c.expected.width);
  EXPECT_EQ(patch.height, c.expected.height);
}

// Source corner, target corner, size.
INSTANTIATE_TEST_SUITE_P(Moves, OverlapPatchTest,
                         testing::Values(PatchCase{10, 5, 1, {10, 5, 0, 0, 40, 45}},
                                         PatchCase{-10, -5, 1, {0, 0, 10, 5, 40, 45}},
                                         PatchCase{0, 1, 1, {0, 1, 0, 0, 50, 49}},
                                         PatchCase{0, -1, 1, {0, 0, 0, 1, 50, 49}},
                                         PatchCase{7, -3, 1, {7, 0, 0, 3, 43, 47}},
                                         PatchCase{-7, 3, 1, {0, 3, 7, 0, 43, 47}},
                                         PatchCase{49, 0, 1, {49, 0, 0, 0, 1, 50}},
                                         PatchCase{50, 0, 0, {}}, PatchCase{-50, 0, 0, {}},
                                         PatchCase{0, 50, 0, {}}, PatchCase{0, -50, 0, {}},
                                         PatchCase{3, 80, 0, {}}));

}  // namespace
