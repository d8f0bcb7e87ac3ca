/*
 * Checks that the opaque pixels of one cell in a 1-bit mask sheet come out as rectangles, for
 * plain, mirrored and inverted reading. TestMask builds a sheet bit by bit, and Runs collects what
 * ForEachOpaqueRun passes to its callback, in that order. Hand-worked cases fix the exact
 * rectangles and their order; a random test then compares the runs with IsOpaquePixel for every
 * pixel of the cells it reads.
 */
#include "render/mask_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "render/surfaces.h"

// Found by argument lookup: RunRect lives in the global namespace.
bool operator==(const RunRect& a, const RunRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void PrintTo(const RunRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr int32_t kCell = 50;

// A mask sheet of `columns` by `rows` cells, every bit clear, in the layout
// read at start-up (rows bottom-up).
struct TestMask {
  int32_t columns;
  int32_t rows;
  // These defaults build on the members above them, so the declaration order matters. TestMask{10,
  // 17} gives a width of 500, a height of 850, a stride of 64 and 54400 bytes.
  int32_t width = columns * kCell;
  int32_t height = rows * kCell;
  int32_t stride = MaskStride(width);
  std::vector<uint8_t> bits = std::vector<uint8_t>(static_cast<size_t>(stride * height), 0);

  void Set(int32_t x, int32_t y) {
    // Row 0 is the last row in memory, and the leftmost pixel is a byte's highest bit. For x 170
    // that is byte 21 of the row and bit 0x80 >> 2.
    bits[static_cast<size_t>((height - 1 - y) * stride + x / 8)] |= 0x80 >> (x % 8);
  }
  // Sets a column's rows [top, bottom) of `cell`.
  void SetRun(int32_t cell, int32_t column, int32_t top, int32_t bottom) {
    for (int32_t y = top; y < bottom; ++y) {
      // Cell 12 of a sheet with ten columns is column 2 of row 1, so its pixels start at x 100, y
      // 50.
      Set(cell % columns * kCell + column, cell / columns * kCell + y);
    }
  }
  // The sheet points into bits and owns nothing, so the TestMask has to outlive it.
  MaskSheet Sheet(int32_t inverted = 0) const {
    return {bits.data(), stride, height, columns, inverted};
  }
};

std::vector<RunRect> Runs(const MaskSheet& sheet, int32_t cell, int32_t mirrored) {
  std::vector<RunRect> runs;
  ForEachOpaqueRun(sheet, cell, mirrored, kCell, kCell,
                   [&runs](const RunRect& run) { runs.push_back(run); });
  return runs;
}

struct RunCase {
  const char* name;
  int32_t cell;
  int32_t column;
  int32_t top;
  int32_t bottom;
  int32_t mirrored;
  std::vector<RunRect> expected;
};

class OneRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(OneRunTest, GivesItsRectangle) {
  const RunCase& c = GetParam();
  TestMask mask{10, 17};
  mask.SetRun(c.cell, c.column, c.top, c.bottom);
  EXPECT_EQ(Runs(mask.Sheet(), c.cell, c.mirrored), c.expected);
}

// Right and bottom are exclusive. Mirroring turns column c into 49 - c, so column 0 becomes the
// rectangle from 49 to 50, and column 49 the one from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cells, OneRunTest,
    testing::Values(RunCase{"PixelAtColumnZero", 0, 0, 7, 8, 0, {{0, 7, 1, 8}}},
                    RunCase{"PixelAtColumnZeroMirroredLandsAt49", 0, 0, 7, 8, 1, {{49, 7, 50, 8}}},
                    RunCase{"RunToTheBottomEndsAtFrameHeight", 11, 3, 20, 50, 0, {{3, 20, 4, 50}}},
                    RunCase{"WholeColumnOfTheLastCell", 169, 49, 0, 50, 0, {{49, 0, 50, 50}}},
                    RunCase{"LastCellMirrored", 169, 49, 0, 50, 1, {{0, 0, 1, 50}}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(MaskRuns, TwoSeparateRunsInAColumnGiveTwoRectangles) {
  TestMask mask{10, 17};
  mask.SetRun(5, 10, 2, 6);
  mask.SetRun(5, 10, 9, 12);
  EXPECT_EQ(Runs(mask.Sheet(), 5, 0), (std::vector<RunRect>{{10, 2, 11, 6}, {10, 9, 11, 12}}));
}

TEST(MaskRuns, RowsComeTopToBottomAndStayInsideTheirCell) {
  TestMask mask{10, 17};
  // Column 4 is set in the top row and column 1 in the last. Reading by columns would give column
  // 1 first, so the expected order proves that rows lead.
  mask.SetRun(12, 4, 0, 1);
  mask.SetRun(12, 1, 49, 50);
  mask.SetRun(13, 0, 0, 50);  // the neighbour cell is not read
  mask.SetRun(2, 1, 0, 50);   // nor the cell above
  EXPECT_EQ(Runs(mask.Sheet(), 12, 0), (std::vector<RunRect>{{4, 0, 5, 1}, {1, 49, 2, 50}}));
}

// Rows with the same runs are one band; a row that differs starts the next,
// its runs left to right as shown, also mirrored.
TEST(MaskRuns, EqualRowsJoinIntoBandsAndRunsComeLeftToRight) {
  TestMask mask{10, 17};
  // Columns 2 and 3 touch and become one run from 2 to 4. Mirrored, a run from a to b becomes 50 -
  // b to 50 - a, here 46 to 48, and so moves from first to last in its band.
  for (int32_t column : {2, 3, 10, 40}) mask.SetRun(7, column, 5, 9);
  mask.SetRun(7, 41, 9, 10);
  EXPECT_EQ(Runs(mask.Sheet(), 7, 0),
            (std::vector<RunRect>{{2, 5, 4, 9}, {10, 5, 11, 9}, {40, 5, 41, 9}, {41, 9, 42, 10}}));
  EXPECT_EQ(Runs(mask.Sheet(), 7, 1),
            (std::vector<RunRect>{{9, 5, 10, 9}, {39, 5, 40, 9}, {46, 5, 48, 9}, {8, 9, 9, 10}}));
}

// Any cell size (a scaled frame is wider than 64 pixels, where a row is
// read in several words), any place in its byte: the runs cover exactly the
// opaque pixels, as banded rectangles in y-x order.
TEST(MaskRuns, RandomCellsOfEverySizeGiveExactlyTheirPixelsBanded) {
  // The fixed seed makes every run of the test use the same cells, so a failure can be repeated.
  std::mt19937 random(424242);
  for (int32_t size : {1, 7, 50, 63, 64, 65, 100, 128, 150}) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(testing::Message() << "size " << size << " round " << round);
      const int32_t columns = 3, rows = 2, width = columns * size, height = rows * size;
      const int32_t stride = MaskStride(width);
      std::vector<uint8_t> bits(static_cast<size_t>(stride * height));
      // Sparse, dense, and rows repeated in runs (as a cat's are).
      const uint32_t density = round % 3 == 0 ? 8 : round % 3 == 1 ? 2 : 4;
      for (int32_t y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>((height - 1 - y) * stride);
        if (y > 0 && random() % 3 == 0) {
          // With rows stored bottom-up, the row above lies one stride further on in memory. Row 0
          // has none, as its copy would read past the end, hence the y > 0 test.
          std::copy_n(bits.begin() + static_cast<ptrdiff_t>(at + static_cast<size_t>(stride)),
                      stride, bits.begin() + static_cast<ptrdiff_t>(at));
          continue;
        }
        for (int32_t x = 0; x < width; ++x) {
          if (random() % density == 0) bits[at + static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
        }
      }
      const int32_t inverted = round % 2;
      const MaskSheet sheet{bits.data(), stride, height, columns, inverted};
      // These cells cover all three columns and both rows. At size 7, cell 4 starts at x 7, in the
      // middle of a byte.
      for (int32_t cell : {0, 4, 5}) {
        for (int32_t mirrored : {0, 1}) {
          std::vector<RunRect> runs;
          ForEachOpaqueRun(sheet, cell, mirrored, size, size,
                           [&runs](const RunRect& run) { runs.push_back(run); });
          // Counts rather than flags: a pixel covered by two runs gives 2 and fails the comparison
          // below.
          std::vector<uint8_t> covered(static_cast<size_t>(size * size));
          for (size_t i = 0; i < runs.size(); ++i) {
            const RunRect& r = runs[i];
            ASSERT_TRUE(r.left < r.right && r.top < r.bottom && r.right <= size &&
                        r.bottom <= size);
            if (i > 0) {
              const RunRect& before = runs[i - 1];
              const bool same_band = before.top == r.top;
              // Within a band there must be a gap between runs, since touching ones should have
              // been joined. A new band may start right where the last one ended.
              ASSERT_TRUE(same_band ? before.bottom == r.bottom && before.right < r.left
                                    : before.bottom <= r.top);
            }
            for (int32_t y = r.top; y < r.bottom; ++y) {
              for (int32_t x = r.left; x < r.right; ++x)
                ++covered[static_cast<size_t>(y * size + x)];
            }
          }
          for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
              // The runs are in shown coordinates, so for a mirrored cell the sheet is read at the
              // opposite column.
              const int32_t n = mirrored ? size - 1 - x : x;
              const bool opaque =
                  IsOpaquePixel(sheet, cell % columns * size + n, cell / columns * size + y);
              ASSERT_EQ(covered[static_cast<size_t>(y * size + x)], opaque ? 1 : 0)
                  << "cell " << cell << " mirrored " << mirrored << " at " << x << ", " << y;
            }
          }
        }
      }
    }
  }
}

TEST(MaskRuns, EmptyCellHasNoRun) {
  TestMask mask{10, 17};
  // Cell 1's first column borders directly on cell 0, so a read one pixel too wide would show up
  // as a run.
  mask.SetRun(1, 0, 0, 50);
  EXPECT_TRUE(Runs(mask.Sheet(), 0, 0).empty());
}

TEST(MaskRuns, InvertedMaskGivesTheComplementInsideTheCell) {
  TestMask mask{10, 17};
  // Once inverted, the other cells are opaque throughout because their bits are clear. The single
  // rectangle expected below thus also shows that no neighbour is read.
  for (int32_t column = 0; column < kCell; ++column) mask.SetRun(3, column, 0, 50);
  mask.SetRun(3, 20, 10, 30);  // cleared below: these are the opaque ones
  for (int32_t y = 10; y < 30; ++y) {
    // Cell 3 starts at x 150, so its column 20 is x 170 of the sheet. Mirrored, that column lands
    // at 49 - 20 = 29.
    mask.bits[static_cast<size_t>((mask.height - 1 - y) * mask.stride + (150 + 20) / 8)] &=
        static_cast<uint8_t>(~(0x80 >> ((150 + 20) % 8)));
  }
  EXPECT_EQ(Runs(mask.Sheet(1), 3, 0), (std::vector<RunRect>{{20, 10, 21, 30}}));
  EXPECT_EQ(Runs(mask.Sheet(1), 3, 1), (std::vector<RunRect>{{29, 10, 30, 30}}));
}

TEST(MaskRuns, StrideRoundsTheRowUpToFourBytes) {
  // 500 bits need 63 bytes, which round up to 64; 33 bits need 5 and round up to 8.
  EXPECT_EQ(MaskStride(500), 64);
  EXPECT_EQ(MaskStride(32), 4);
  EXPECT_EQ(MaskStride(33), 8);
  EXPECT_EQ(MaskStride(1), 4);
}

}  // namespace
