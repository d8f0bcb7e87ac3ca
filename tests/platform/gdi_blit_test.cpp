// Rectangle copies pixel by pixel: each raster operation between colour and
// 1-bit surfaces with the contexts' colours, the cat window's colour-key
// composite, mirrored and scaled StretchBlt, clipping, copies within one
// surface, and copies to windows and from the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_screen.h"
#include "gdi_surfaces.h"
#include "platform/gdi/window_context.h"
#include "platform/winapi.h"

namespace {

constexpr COLORREF kCyan = 0xFFFF00;       // as the program names it, 0x00BBGGRR
constexpr uint32_t kCyanPixel = 0x00FFFF;  // the same colour in a bitmap, 0x00RRGGBB
constexpr COLORREF kWhite = 0xFFFFFF;

enum Depth { kColour, kMono };

// One copy of a single pixel. A context colour that should play no part in a case is often set to
// cyan, so that using it by mistake would change the result.
struct OpCase {
  const char* what;
  Depth source_depth, target_depth;
  DWORD op;
  uint32_t source;  // colour, or bit
  COLORREF source_background;
  uint32_t target_before;
  COLORREF target_text, target_background;
  uint32_t expected;
};

// For a 1-bit surface the pixel value is the bit itself, 0 or 1, and not a colour.
void MakeSurface(TestSurface& surface, Depth depth, uint32_t pixel) {
  if (depth == kColour) {
    MakeColourSurface(surface, 1, 1, {pixel});
  } else {
    MakeMonoSurface(surface, 1, 1, {static_cast<int>(pixel)});
  }
}

TEST(RasterOps, ConvertWithTheContextsColoursAndCombine) {
  // The source is first converted to the target's depth, then combined. Colour into 1 bit gives 1
  // where the pixel equals the source context's background exactly, otherwise 0. One bit into
  // colour turns 1 into the target context's background and 0 into its text colour. Equal depths
  // need no conversion: 0x123456 AND 0xABCDEF is 0x020446.
  const OpCase cases[] = {
      {"colour copy", kColour, kColour, SRCCOPY, 0x123456, kCyan, 0xABCDEF, kCyan, 0, 0x123456},
      {"colour and", kColour, kColour, SRCAND, 0x123456, kCyan, 0xABCDEF, kCyan, 0, 0x020446},
      {"colour or", kColour, kColour, SRCPAINT, 0x123456, kCyan, 0xABCDEF, kCyan, 0, 0xBBFDFF},
      {"source background gives 1", kColour, kMono, SRCCOPY, kCyanPixel, kCyan, 0, 0, kWhite, 1},
      {"nearly the background gives 0", kColour, kMono, SRCCOPY, 0x00FFFE, kCyan, 1, 0, kWhite, 0},
      {"only the source's background counts", kColour, kMono, SRCCOPY, kCyanPixel, kWhite, 1, kCyan,
       kCyan, 0},
      {"black background", kColour, kMono, SRCCOPY, 0x000000, 0x000000, 0, 0, kWhite, 1},
      {"1 and 0", kColour, kMono, SRCAND, kCyanPixel, kCyan, 0, 0, kWhite, 0},
      {"1 and 1", kColour, kMono, SRCAND, kCyanPixel, kCyan, 1, 0, kWhite, 1},
      {"0 or 1", kColour, kMono, SRCPAINT, 0x000000, kCyan, 1, 0, kWhite, 1},
      {"0 or 0", kColour, kMono, SRCPAINT, 0x123456, kCyan, 0, 0, kWhite, 0},
      {"1 is the target's background", kMono, kColour, SRCCOPY, 1, kCyan, 0x123456, 0x000000,
       kWhite, 0xFFFFFF},
      {"background set to black", kMono, kColour, SRCCOPY, 1, kCyan, 0x123456, kWhite, 0x000000,
       0x000000},
      {"0 is the target's text colour", kMono, kColour, SRCCOPY, 0, kCyan, 0xFFFFFF,
       RGB(0x11, 0x22, 0x33), kWhite, 0x112233},
      {"and with white keeps", kMono, kColour, SRCAND, 1, kCyan, 0x123456, 0x000000, kWhite,
       0x123456},
      {"and with black clears", kMono, kColour, SRCAND, 0, kCyan, 0x123456, 0x000000, kWhite,
       0x000000},
      {"or with blue", kMono, kColour, SRCPAINT, 1, kCyan, 0x123400, 0x000000, RGB(0, 0, 0xFF),
       0x1234FF},
      {"1-bit copy of 1", kMono, kMono, SRCCOPY, 1, kCyan, 0, kCyan, kCyan, 1},
      {"1-bit copy of 0", kMono, kMono, SRCCOPY, 0, kCyan, 1, kCyan, kCyan, 0},
      {"1-bit and", kMono, kMono, SRCAND, 1, kCyan, 0, 0, kWhite, 0},
      {"1-bit or", kMono, kMono, SRCPAINT, 0, kCyan, 1, 0, kWhite, 1},
  };
  for (const OpCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Surfaces are made anew for each case, so colours set on one case's contexts cannot reach the
    // next.
    TestSurface source, target;
    MakeSurface(source, c.source_depth, c.source);
    MakeSurface(target, c.target_depth, c.target_before);
    SetBkColor(source.dc, c.source_background);
    SetTextColor(target.dc, c.target_text);
    SetBkColor(target.dc, c.target_background);
    ASSERT_EQ(BitBlt(target.dc, 0, 0, 1, 1, source.dc, 0, 0, c.op), TRUE);
    EXPECT_EQ(PixelOf(target.bitmap, 0, 0), c.expected);
  }
}

// Colour into 1 bit across byte edges: a run of eleven pixels from x 3 covers
// parts of two bytes and must leave the bits around it alone.
TEST(RasterOps, ColourIntoOneBitAcrossByteEdges) {
  std::vector<uint32_t> colours(11);
  // Pixels 0, 3, 6 and 9 carry the colour later set as the source background, so they become 1 and
  // the others 0.
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = i % 3 == 0 ? 0x123456 : 0x000001;
  const std::vector<int> before = {1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0};
  for (DWORD op : {SRCCOPY, SRCAND, SRCPAINT}) {
    SCOPED_TRACE(op);
    TestSurface source, target;
    MakeColourSurface(source, 11, 1, colours);
    MakeMonoSurface(target, 16, 1, before);
    // RGB puts red in the lowest byte, while bitmap pixels have it in the highest, so this names
    // the colour that the pixels hold as 0x123456.
    SetBkColor(source.dc, RGB(0x12, 0x34, 0x56));
    ASSERT_TRUE(BitBlt(target.dc, 3, 0, 11, 1, source.dc, 0, 0, op));
    for (int x = 0; x < 16; ++x) {
      uint32_t expected = static_cast<uint32_t>(before[x]);
      // The run covers the low five bits of the first byte and the high six of the second. For x
      // outside it the expected bit stays the one from before.
      if (x >= 3 && x < 14) {
        const uint32_t bit = (x - 3) % 3 == 0 ? 1 : 0;
        expected = op == SRCCOPY ? bit : op == SRCAND ? (expected & bit) : (expected | bit);
      }
      EXPECT_EQ(PixelOf(target.bitmap, x, 0), expected) << "x " << x;
    }
  }
}

TEST(RasterOps, UnknownOperationsAndHandlesFail) {
  TestSurface a, b;
  MakeColourSurface(a, 1, 1, {1});
  MakeColourSurface(b, 1, 1, {2});
  EXPECT_EQ(BitBlt(a.dc, 0, 0, 1, 1, b.dc, 0, 0, 0x00660046 /* SRCINVERT */), FALSE);
  EXPECT_EQ(BitBlt(a.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(BitBlt(nullptr, 0, 0, 1, 1, b.dc, 0, 0, SRCCOPY), FALSE);
  // A bitmap's handle is valid but is no context, so the call has to check what kind of object it
  // was given.
  EXPECT_EQ(BitBlt(reinterpret_cast<HDC>(a.bitmap), 0, 0, 1, 1, b.dc, 0, 0, SRCCOPY), FALSE);
  // A refused call must leave the target as it was, even where the target itself was valid.
  EXPECT_EQ(PixelOf(a.bitmap, 0, 0), 1u);
}

// The frame composition of the Composite mode: background where the cell is
// cyan, the cell's pixel elsewhere, drawn as stored or mirrored.
class CompositeFrame : public ::testing::Test {
 protected:
  static constexpr int kWidth = 3, kHeight = 2;

  void SetUp() override {
    // Two cells side by side; the second is drawn. Its pixels include the
    // extremes the key must not confuse with cyan.
    MakeColourSurface(sheet_, 6, 2,
                      {0x111111, 0x222222, 0x333333, kCyanPixel, 0x000000, 0xFFFFFF,  //
                       0x444444, 0x555555, 0x666666, 0x00FFFE, kCyanPixel, 0x123456});
    MakeColourSurface(background_, kWidth, kHeight,
                      {0xA00001, 0xA00002, 0xA00003, 0xA00004, 0xA00005, 0xA00006});
    MakeColourSurface(frame_, kWidth, kHeight, std::vector<uint32_t>(6, 0x777777));
    MakeColourSurface(sprite_, kWidth, kHeight, std::vector<uint32_t>(6, 0x888888));
    MakeMonoSurface(mask_, kWidth, kHeight, std::vector<int>(6, 0));
  }

  // A cyan pixel becomes 1 in the mask, which keeps the background in the frame and blacks out the
  // sprite. Any other pixel becomes 0, which blacks out the frame and keeps the sprite. As one
  // side is black at each pixel, the final OR simply joins the two. The mask must be taken before
  // the sprite is blacked out, since that step removes the cyan it is made from.
  void Compose(bool mirrored) {
    ASSERT_TRUE(BitBlt(frame_.dc, 0, 0, kWidth, kHeight, background_.dc, 0, 0, SRCCOPY));
    if (mirrored) {
      // The copy starts at column 5, the right edge of the second cell, and walks left to column
      // 3.
      ASSERT_TRUE(StretchBlt(sprite_.dc, 0, 0, kWidth, kHeight, sheet_.dc, 3 + kWidth - 1, 0,
                             -kWidth, kHeight, SRCCOPY));
    } else {
      ASSERT_TRUE(BitBlt(sprite_.dc, 0, 0, kWidth, kHeight, sheet_.dc, 3, 0, SRCCOPY));
    }
    // The key belongs on the context that is the source of the mask copy. A second run finds black
    // here from the steps below, so it has to be set each time.
    SetBkColor(sprite_.dc, kCyan);
    ASSERT_TRUE(BitBlt(mask_.dc, 0, 0, kWidth, kHeight, sprite_.dc, 0, 0, SRCCOPY));
    // The frame's context keeps its default colours, black text on white, so a mask bit of 1 ANDs
    // with white and a 0 with black.
    ASSERT_TRUE(BitBlt(frame_.dc, 0, 0, kWidth, kHeight, mask_.dc, 0, 0, SRCAND));
    // The sprite needs the opposite of the frame: with the two colours swapped, a mask bit of 1
    // clears the pixel and a 0 keeps it.
    SetTextColor(sprite_.dc, kWhite);
    SetBkColor(sprite_.dc, 0x000000);
    ASSERT_TRUE(BitBlt(sprite_.dc, 0, 0, kWidth, kHeight, mask_.dc, 0, 0, SRCAND));
    ASSERT_TRUE(BitBlt(frame_.dc, 0, 0, kWidth, kHeight, sprite_.dc, 0, 0, SRCPAINT));
  }

  TestSurface sheet_, background_, frame_, sprite_, mask_;
};

TEST_F(CompositeFrame, ShowsTheBackgroundWhereTheCellIsCyan) {
  // 0x00FFFE differs from cyan by one step of blue and must still be drawn. Black and white pass
  // through too, though they are the values the masking itself works with.
  const std::vector<uint32_t> expected = {0xA00001, 0x000000, 0xFFFFFF,
                                          0x00FFFE, 0xA00005, 0x123456};
  Compose(false);
  EXPECT_EQ(PixelsOf(frame_.bitmap), expected);
  EXPECT_EQ(PixelsOf(mask_.bitmap), (std::vector<uint32_t>{1, 0, 0, 0, 1, 0}));
  Compose(false);  // the work surfaces carry nothing over
  EXPECT_EQ(PixelsOf(frame_.bitmap), expected);
}

TEST_F(CompositeFrame, MirroredCellShowsItsRightmostColumnFirst) {
  Compose(true);
  // Just the cell is mirrored. Its cyan pixel from the left column shows the background's own
  // right column, 0xA00003.
  EXPECT_EQ(PixelsOf(frame_.bitmap),
            (std::vector<uint32_t>{0xFFFFFF, 0x000000, 0xA00003, 0x123456, 0xA00005, 0x00FFFE}));
}

TEST(StretchBltTest, NegativeSourceWidthMirrorsFromTheRightmostColumn) {
  TestSurface sheet, target;
  MakeColourSurface(sheet, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  MakeColourSurface(target, 2, 2, {0, 0, 0, 0});
  // Column 3 is read first and column 2 second, giving 4, 3 in the top row and 8, 7 below.
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 2, 2, sheet.dc, 3, 0, -2, 2, SRCCOPY));
  EXPECT_EQ(PixelsOf(target.bitmap), (std::vector<uint32_t>{4, 3, 8, 7}));
  // Clipped on the left: the target's column 0 is the copy's column 1.
  MakeColourSurface(target, 2, 2, {0, 0, 0, 0});
  ASSERT_TRUE(StretchBlt(target.dc, -1, 0, 2, 2, sheet.dc, 3, 0, -2, 2, SRCCOPY));
  EXPECT_EQ(PixelsOf(target.bitmap), (std::vector<uint32_t>{3, 0, 7, 0}));
}

TEST(StretchBltTest, SameSizeCopiesAndNearestPixelScaling) {
  struct Case {
    const char* what;
    int width, source_x, source_width;
    std::vector<uint32_t> expected;
  };
  // The source pixel is the one under the middle of the target pixel. Halving shows it: target
  // column 0 covers source columns 0 and 1 with its middle at 1, so the row gives 2 and 4, not 1
  // and 3. Target pixels beyond the copy's width keep their 0.
  const Case cases[] = {
      {"same size", 4, 0, 4, {1, 2, 3, 4}},
      {"same size, offset", 2, 1, 2, {2, 3, 0, 0}},
      {"doubled", 4, 1, 2, {2, 2, 3, 3}},
      {"halved", 2, 0, 4, {2, 4, 0, 0}},
      {"mirrored and doubled", 4, 1, -2, {2, 2, 1, 1}},
  };
  TestSurface source;
  MakeColourSurface(source, 4, 1, {1, 2, 3, 4});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface target;
    MakeColourSurface(target, 4, 1, {0, 0, 0, 0});
    ASSERT_TRUE(StretchBlt(target.dc, 0, 0, c.width, 1, source.dc, c.source_x, 0, c.source_width, 1,
                           SRCCOPY));
    EXPECT_EQ(PixelsOf(target.bitmap), c.expected);
  }
}

// Enlargements by whole factors (the cat at a scale) repeat each source
// pixel as a block, mirrored or not, placed anywhere or clipped at the
// target's edge, from a colour or a 1-bit source.
TEST(StretchBltTest, WholeFactorEnlargementsRepeatEachPixelAsABlock) {
  struct Case {
    const char* what;
    int x, y, width, height, source_x, source_width, source_height;
    bool mono;
  };
  const Case cases[] = {
      {"doubled", 0, 0, 8, 4, 0, 4, 2, false},
      {"three across, two down", 1, 2, 9, 4, 1, 3, 2, false},
      {"mirrored and doubled", 2, 1, 6, 6, 3, -3, 3, false},
      {"clipped at the right and bottom", 6, 5, 8, 4, 0, 4, 2, false},
      {"one bit into colour", 0, 0, 8, 6, 0, 4, 3, true},
  };
  const std::vector<uint32_t> colours = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<int> bits = {1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0};
  // No source colour is as large as 0x10, so a pixel the copy missed or wrote by mistake stands
  // out.
  constexpr uint32_t k = 0x10;  // the target's pixels before the copy
  constexpr int kSide = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface source, target;
    if (c.mono) {
      MakeMonoSurface(source, 4, 3, bits);
    } else {
      MakeColourSurface(source, 4, 3, colours);
    }
    MakeColourSurface(target, kSide, kSide, std::vector<uint32_t>(kSide * kSide, k));
    // Both greys read the same with red and blue swapped, so the same literals serve as context
    // colours here and as bitmap pixels in the expected values.
    SetTextColor(target.dc, 0x111111);
    SetBkColor(target.dc, 0xEEEEEE);
    ASSERT_TRUE(StretchBlt(target.dc, c.x, c.y, c.width, c.height, source.dc, c.source_x, 0,
                           c.source_width, c.source_height, SRCCOPY));
    // Whole-number factors: the mirrored case has 6 / 3, so 2 each way. The height needs no
    // absolute value because the table's source heights are positive.
    const int wide = c.width / std::abs(c.source_width), tall = c.height / c.source_height;
    // Mismatches are counted and checked once per case, so a broken copy gives one message instead
    // of up to 144.
    int wrong = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        uint32_t expected = k;
        if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) {
          // Works back from a target pixel to its source pixel. In the mirrored case, target 5,3
          // has column (5 - 2) / 2 = 1, so source column 3 - 1 = 2. Its row is (3 - 1) / 2 = 1, so
          // the index is 6 and the colour 7.
          const int column = (x - c.x) / wide;
          const int sx = c.source_width < 0 ? c.source_x - column : c.source_x + column;
          const int index = (y - c.y) / tall * 4 + sx;
          expected = c.mono ? (bits[index] ? 0xEEEEEE : 0x111111) : colours[index];
        }
        wrong += PixelOf(target.bitmap, x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(StretchBltTest, SameSizeCopiesWithNegativeExtents) {
  struct Case {
    const char* what;
    int x, width, source_x, source_width;
    DWORD op;
    std::vector<uint32_t> expected;
  };
  constexpr uint32_t k = 0x10;  // the target's pixels before the copy
  // Source and target each start at their given column and go left if their width is negative. A
  // negative target width of -3 from column 2 fills 2, 1, 0 with 1, 2, 3, which mirrors the row;
  // two negative widths cancel out. Where the walk leaves the source, as after column 0 in the
  // third case, the target keeps its pixel. The OR case relies on k having a bit that the source
  // values lack.
  const Case cases[] = {
      {"mirrored, or-ed", 0, 3, 3, -3, SRCPAINT, {4 | k, 3 | k, 2 | k, 8 | k, 7 | k, 6 | k}},
      {"mirrored, clipped on the right", 1, 3, 3, -3, SRCCOPY, {k, 4, 3, k, 8, 7}},
      {"mirrored past the source's left edge", 0, 3, 1, -3, SRCCOPY, {2, 1, k, 6, 5, k}},
      {"negative target width mirrors", 2, -3, 0, 3, SRCCOPY, {3, 2, 1, 7, 6, 5}},
      {"both negative copy forwards", 2, -3, 3, -3, SRCCOPY, {2, 3, 4, 6, 7, 8}},
  };
  TestSurface source;
  MakeColourSurface(source, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface target;
    MakeColourSurface(target, 3, 2, std::vector<uint32_t>(6, k));
    ASSERT_TRUE(StretchBlt(target.dc, c.x, 0, c.width, 2, source.dc, c.source_x, 0, c.source_width,
                           2, c.op));
    EXPECT_EQ(PixelsOf(target.bitmap), c.expected);
  }
}

TEST(StretchBltTest, MirroredOneBitIntoColourUsesTheTargetColours) {
  TestSurface mask, target;
  MakeMonoSurface(mask, 4, 1, {0, 1, 1, 0});
  MakeColourSurface(target, 3, 1, {7, 7, 7});
  // Columns 3, 2, 1 hold the bits 0, 1, 1. The target's context was given no colours, so its
  // default black text and white background appear.
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 3, 1, mask.dc, 3, 0, -3, 1, SRCCOPY));
  EXPECT_EQ(PixelsOf(target.bitmap), (std::vector<uint32_t>{0x000000, 0xFFFFFF, 0xFFFFFF}));
}

TEST(StretchBltTest, MirroredIntoOneBitUsesTheSourceBackground) {
  TestSurface sheet, mask;
  MakeColourSurface(sheet, 3, 1, {kCyanPixel, 0x000000, 0x000000});
  MakeMonoSurface(mask, 3, 1, {0, 0, 0});
  // The key has to be set on the sheet's context, the source of the copy. Cyan in the sheet's
  // column 0 then becomes the one set bit, in the mask's column 2.
  SetBkColor(sheet.dc, kCyan);
  ASSERT_TRUE(StretchBlt(mask.dc, 0, 0, 3, 1, sheet.dc, 2, 0, -3, 1, SRCCOPY));
  EXPECT_EQ(PixelsOf(mask.bitmap), (std::vector<uint32_t>{0, 0, 1}));
}

TEST(Clipping, CopiesOnlyWhereBothSurfacesHavePixels) {
  struct Case {
    const char* what;
    int x, y, width, height, source_x, source_y;
    // The right and bottom edges are exclusive, so a rectangle of zeros means that nothing may
    // change.
    RECT changed;            // in the target
    int offset_x, offset_y;  // source pixel = target pixel + offset
  };
  // Cutting off part of the copy must move the start in the other surface by the same amount. In
  // the second case, columns -1 to 1 and rows -2 to 0 leave columns 0 and 1 of row 0, and target
  // pixel 0,0 comes from source pixel 1,2.
  const Case cases[] = {
      {"inside", 1, 1, 2, 2, 0, 0, {1, 1, 3, 3}, -1, -1},
      {"above and left of the target", -1, -2, 3, 3, 0, 0, {0, 0, 2, 1}, 1, 2},
      {"past the target's corner", 2, 3, 5, 5, 0, 0, {2, 3, 4, 4}, -2, -3},
      {"above and left of the source", 0, 0, 3, 3, -2, -1, {2, 1, 3, 3}, -2, -1},
      {"past the source's corner", 0, 0, 4, 4, 2, 3, {0, 0, 2, 1}, 2, 3},
      {"outside the target", 5, 0, 2, 2, 0, 0, {0, 0, 0, 0}, 0, 0},
      {"no width", 1, 1, 0, 2, 0, 0, {0, 0, 0, 0}, 0, 0},
      {"negative height", 1, 1, 2, -2, 0, 0, {0, 0, 0, 0}, 0, 0},
  };
  std::vector<uint32_t> numbered;
  // Starting at 0x100 makes each source pixel distinct and different from the cleared target, so a
  // copy shifted by one pixel cannot pass.
  for (uint32_t i = 0; i < 16; ++i) numbered.push_back(0x100 + i);
  TestSurface source;
  MakeColourSurface(source, 4, 4, numbered);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface target;
    MakeColourSurface(target, 4, 4, std::vector<uint32_t>(16, 0));
    // A copy with nothing left to do still reports success. A negative height is such an empty
    // copy for BitBlt, whereas a negative extent makes StretchBlt mirror.
    ASSERT_EQ(
        BitBlt(target.dc, c.x, c.y, c.width, c.height, source.dc, c.source_x, c.source_y, SRCCOPY),
        TRUE);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= c.changed.left && x < c.changed.right && y >= c.changed.top &&
                            y < c.changed.bottom;
        const uint32_t expected =
            inside ? PixelOf(source.bitmap, x + c.offset_x, y + c.offset_y) : 0;
        EXPECT_EQ(PixelOf(target.bitmap, x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST(Overlap, CopiesWithinOneSurfaceReadBeforeTheyWrite) {
  struct Case {
    const char* what;
    int width, height, x, y, source_x, source_y, copy_width, copy_height;
    std::vector<uint32_t> expected;
  };
  // Going forwards pixel by pixel, the shift to the right would read pixels it had just written
  // and give 1, 1, 1, 1. The opposite shifts would break when going backwards, so one fixed
  // direction cannot satisfy the four cases.
  const Case cases[] = {
      {"right", 4, 1, 1, 0, 0, 0, 3, 1, {1, 1, 2, 3}},
      {"left", 4, 1, 0, 0, 1, 0, 3, 1, {2, 3, 4, 4}},
      {"down", 1, 4, 0, 1, 0, 0, 1, 3, {1, 1, 2, 3}},
      {"up", 1, 4, 0, 0, 0, 1, 1, 3, {2, 3, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface colour, mono;
    MakeColourSurface(colour, c.width, c.height, {1, 2, 3, 4});
    ASSERT_TRUE(BitBlt(colour.dc, c.x, c.y, c.copy_width, c.copy_height, colour.dc, c.source_x,
                       c.source_y, SRCCOPY));
    EXPECT_EQ(PixelsOf(colour.bitmap), c.expected);
    // The same shift of the bits 1, 0, 0, 1 through the per-pixel path.
    MakeMonoSurface(mono, c.width, c.height, {1, 0, 0, 1});
    ASSERT_TRUE(BitBlt(mono.dc, c.x, c.y, c.copy_width, c.copy_height, mono.dc, c.source_x,
                       c.source_y, SRCCOPY));
    std::vector<uint32_t> expected_bits;
    // The values 1 and 4 stood where the bits were set, so the expected colours translate directly
    // into the expected bits.
    for (uint32_t pixel : c.expected) expected_bits.push_back(pixel == 1 || pixel == 4 ? 1 : 0);
    EXPECT_EQ(PixelsOf(mono.bitmap), expected_bits);
  }
}

class WindowAndScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFakeScreen(8, 4, 0x010101);
    for (int y = 0; y < 4; ++y) {
      // A pixel's value tells its place: 0x205 is row 1, column 5. The screen is filled before the
      // window is added, so the window's own pixels start as the ones it covers.
      for (int x = 0; x < 8; ++x) SetScreenPixel(x, y, 0x100 * (y + 1) + x);
    }
    // With its corner at 2,1 and a size of 4 by 2 the window covers screen columns 2 to 5 of rows
    // 1 and 2. Its pixel 0,0 therefore starts as 0x202.
    window_ = AddFakeWindow(2, 1);
    window_dc_ = CreateWindowContext(window_, 4, 2);
    ASSERT_NE(window_dc_, nullptr);
  }
  void TearDown() override { FreeWindowContext(window_dc_); }

  HWND window_ = nullptr;
  HDC window_dc_ = nullptr;
};

TEST_F(WindowAndScreen, CopyToAWindowIsClippedToItsSize) {
  TestSurface frame;
  MakeColourSurface(frame, 6, 3, std::vector<uint32_t>(18, 0xFACADE));
  // The frame is larger than the window by two columns and one row, which must not spill onto the
  // screen around it.
  ASSERT_EQ(BitBlt(window_dc_, 0, 0, 6, 3, frame.dc, 0, 0, SRCCOPY), TRUE);
  EXPECT_EQ(TheFakeScreen().puts, 1);
  EXPECT_EQ(TheFakeScreen().reads, 0);  // a plain copy never reads the window
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool in_window = x >= 2 && x < 6 && y >= 1 && y < 3;
      EXPECT_EQ(ScreenPixel(x, y), in_window ? 0xFACADEu : 0x100u * (y + 1) + x);
    }
  }
}

// A paint's context reaches only the part being painted: a copy over the
// whole window sends and reads nothing outside it, and one wholly outside it
// touches the screen not at all.
TEST_F(WindowAndScreen, PaintContextsReachOnlyTheAreaBeingPainted) {
  // The rectangle is in the window's coordinates with exclusive right and bottom edges: columns 1
  // and 2 of row 0, which are screen columns 3 and 4 of row 1.
  HDC paint = CreatePaintContext(window_, 4, 2, RECT{1, 0, 3, 1});
  ASSERT_NE(paint, nullptr);
  TestSurface frame;
  MakeColourSurface(frame, 4, 2, std::vector<uint32_t>(8, 0x0F0F0F));
  // An AND needs the pixels already in the window, which is why this copy reads once where a plain
  // copy does not read.
  ASSERT_EQ(BitBlt(paint, 0, 0, 4, 2, frame.dc, 0, 0, SRCAND), TRUE);
  EXPECT_EQ(TheFakeScreen().reads, 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint32_t before = 0x100u * (y + 1) + x;
      const bool painted = y == 1 && (x == 3 || x == 4);
      EXPECT_EQ(ScreenPixel(x, y), painted ? (before & 0x0F0F0F) : before) << x << "," << y;
    }
  }
  // Row 1 lies just below the painted rectangle, so the copy succeeds with nothing to do and both
  // counters keep the values left by the first copy.
  ASSERT_EQ(StretchBlt(paint, 0, 1, 4, 1, frame.dc, 3, 0, -4, 1, SRCPAINT), TRUE);
  EXPECT_EQ(TheFakeScreen().puts, 1);
  EXPECT_EQ(TheFakeScreen().reads, 1);
  // TearDown frees the fixture's own context, not this one.
  FreeWindowContext(paint);
}

// The About dialog's logo: black logo pixels are transparent, drawn with a
// mask ANDed into the window and the logo ORed over it.
TEST_F(WindowAndScreen, KeyedDrawingIntoAWindowKeepsItsPixelsUnderTheKey) {
  TestSurface logo, logo_mask;
  MakeColourSurface(logo, 4, 2,
                    {0x000000, 0xFF0000, 0x000000, 0x00FF00,  //
                     0x0000FF, 0x000000, 0x000000, 0x000000});
  MakeMonoSurface(logo_mask, 4, 2, std::vector<int>(8, 0));
  // With black as the key the mask gets a 1 where the logo is black, which the window context's
  // default white background then turns into "keep".
  SetBkColor(logo.dc, 0x000000);
  ASSERT_TRUE(BitBlt(logo_mask.dc, 0, 0, 4, 2, logo.dc, 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(window_dc_, 0, 0, 4, 2, logo_mask.dc, 0, 0, SRCAND));
  // The logo needs no clearing beforehand, as the composite's cyan cells do: its transparent
  // pixels are black already and add nothing in an OR.
  ASSERT_TRUE(BitBlt(window_dc_, 0, 0, 4, 2, logo.dc, 0, 0, SRCPAINT));
  // The small values are window pixels showing through: 0x202 is the window's corner, and 0x204
  // lies under the logo's third pixel.
  const uint32_t expected[2][4] = {{0x202, 0xFF0000, 0x204, 0x00FF00},
                                   {0x0000FF, 0x303, 0x304, 0x305}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(ScreenPixel(2 + x, 1 + y), expected[y][x]);
  }
}

// What covers the window or lies behind it on the screen takes no part: a
// copy that needs the window's pixels reads the window's own (the About
// dialog's logo under a compositing desktop).
TEST_F(WindowAndScreen, AWindowsPixelsAreItsOwnWhateverTheScreenShows) {
  for (int x = 0; x < 8; ++x) SetScreenPixel(x, 1, 0xEEEEEE);  // another window over it
  TestSurface mask, copy;
  MakeMonoSurface(mask, 4, 1, {1, 1, 1, 1});
  SetBkColor(mask.dc, 0xFFFFFF);
  ASSERT_TRUE(BitBlt(window_dc_, 0, 0, 4, 1, mask.dc, 0, 0, SRCAND));
  // An AND with white returns what was read. Had the copy read the screen, 0xEEEEEE would have
  // been written into the window.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(WindowPixel(window_, x, 0), 0x200u + 2 + x);
  MakeColourSurface(copy, 4, 2, std::vector<uint32_t>(8, 0));
  // The same holds with the window as the source: the top row comes back as 0x202 to 0x205
  // although the screen shows something else there.
  ASSERT_TRUE(BitBlt(copy.dc, 0, 0, 4, 2, window_dc_, 0, 0, SRCCOPY));
  EXPECT_EQ(PixelsOf(copy.bitmap), (std::vector<uint32_t>{0x202, 0x203, 0x204, 0x205,  //
                                                          0x302, 0x303, 0x304, 0x305}));
}

TEST_F(WindowAndScreen, OneBitIntoAWindowUsesTheWindowContextsColours) {
  TestSurface mask;
  MakeMonoSurface(mask, 2, 1, {1, 0});
  // Window position 1,1 is screen position 3,2. No colours were set on the window's context, so 1
  // is drawn white and 0 black.
  ASSERT_TRUE(BitBlt(window_dc_, 1, 1, 2, 1, mask.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(ScreenPixel(3, 2), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(4, 2), 0x000000u);
}

TEST_F(WindowAndScreen, DisplayContextReadsTheScreenInsideItsEdges) {
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  TestSurface copy;
  MakeColourSurface(copy, 3, 2, std::vector<uint32_t>(6, 0));
  ASSERT_TRUE(BitBlt(copy.dc, 0, 0, 3, 2, display, 5, 2, SRCCOPY));
  EXPECT_EQ(PixelsOf(copy.bitmap), (std::vector<uint32_t>{0x305, 0x306, 0x307,  //
                                                          0x405, 0x406, 0x407}));
  // Partly off the screen: the on-screen part only (the fake screen refuses
  // any read past its edges).
  MakeColourSurface(copy, 3, 2, std::vector<uint32_t>(6, 0));
  // Columns 6 to 8 of rows 3 and 4 are asked for, and just columns 6 and 7 of row 3 exist. The
  // copy must cut the read down before asking the screen, and the rest of the target keeps its 0.
  ASSERT_TRUE(BitBlt(copy.dc, 0, 0, 3, 2, display, 6, 3, SRCCOPY));
  EXPECT_EQ(PixelsOf(copy.bitmap), (std::vector<uint32_t>{0x406, 0x407, 0, 0, 0, 0}));
  // A display context can be copied from but not drawn to.
  EXPECT_EQ(BitBlt(display, 0, 0, 3, 2, copy.dc, 0, 0, SRCCOPY), FALSE);
  TheFakeScreen().fail_reads = true;
  // This area lies wholly on the screen, so the failure comes from the refused read, which the
  // copy has to pass on to its caller.
  EXPECT_EQ(BitBlt(copy.dc, 0, 0, 3, 2, display, 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(DeleteDC(display), TRUE);
}

TEST_F(WindowAndScreen, FailedWindowWritesFailTheCopy) {
  TestSurface frame;
  MakeColourSurface(frame, 4, 2, std::vector<uint32_t>(8, 0));
  TheFakeScreen().fail_puts = true;
  // The plain and the mirrored copy each have to report a refused write, so both are tried with
  // arguments that would otherwise succeed.
  EXPECT_EQ(BitBlt(window_dc_, 0, 0, 4, 2, frame.dc, 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(StretchBlt(window_dc_, 0, 0, 4, 2, frame.dc, 3, 0, -4, 2, SRCCOPY), FALSE);
}

TEST_F(WindowAndScreen, MirroredCopyIntoAWindow) {
  TestSurface cell;
  MakeColourSurface(cell, 2, 1, {0xA, 0xB});
  // The copy starts at the cell's column 1, so 0xB lands in the window's first column, screen
  // column 2.
  ASSERT_TRUE(StretchBlt(window_dc_, 0, 0, 2, 1, cell.dc, 1, 0, -2, 1, SRCCOPY));
  EXPECT_EQ(ScreenPixel(2, 1), 0xBu);
  EXPECT_EQ(ScreenPixel(3, 1), 0xAu);
  // Scaling or mirroring reads memory surfaces only.
  EXPECT_EQ(StretchBlt(cell.dc, 0, 0, 2, 1, window_dc_, 1, 0, -2, 1, SRCCOPY), FALSE);
}

}  // namespace
