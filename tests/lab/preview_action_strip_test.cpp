// The action-strip command end to end: the PNG it writes, decoded with
// libpng, and its usage errors.
#include <gtest/gtest.h>

#include "lab/preview_strip.h"
#include "lab/preview_test_files.h"

namespace {

PreviewRun ActionStrip(const std::vector<std::string>& args) {
  return RunPreview(RunActionStrip, args);
}

Picture StripOf(const std::string& name, std::vector<std::string> options,
                const std::string& action) {
  std::string out = TempPath(name);
  options.insert(options.end(), {"--sheet", WriteTestSheet(name + ".bmp"), action, out});
  PreviewRun run = ActionStrip(options);
  EXPECT_EQ(run.exit_code, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  return ReadPng(out);
}

// The first column of the test block in panel k, in world pixels of the
// panel, or -1 when the panel's middle row shows no block.
int32_t BlockColumn(const Picture& png, const StripLayout& layout, int32_t k, int32_t row) {
  PicturePoint corner = StripPanelCorner(layout, k);
  for (int32_t wx = 0; wx < layout.panel_width; ++wx) {
    uint32_t pixel = PixelAt(png, corner.x + wx * layout.scale, corner.y + row * layout.scale);
    if (pixel != kContactBackdrop && pixel != kStripGuide) return wx;
  }
  return -1;
}

TEST(PreviewActionStrip, FramesMoveByTheStepFromPanelToPanel) {
  struct Case {
    std::string action;
    std::vector<std::string> options;
    int32_t frames, dx, dy;
    std::vector<int32_t> columns;  // where each frame's block begins
  };
  // Walking (5) steps 5 pixels left a frame; facing right its images turn
  // and the block stands in the right half of the cell; dropping (58)
  // steps 10 down, its last two frames mirrored.
  const Case cases[] = {
      {"5", {"--scale", "1"}, 6, -5, 0, {30, 25, 20, 15, 10, 5}},
      {"5", {"--scale", "2", "--mirrored"}, 6, 5, 0, {30, 35, 40, 45, 50, 55}},
      {"58", {"--scale", "1"}, 4, 0, 10, {5, 5, 30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action + " " + ::testing::PrintToString(c.options));
    Picture png = StripOf("strip.png", c.options, c.action);
    int32_t scale = std::stoi(c.options[1]);
    StripLayout layout = LayOutStrip(c.frames, c.dx, c.dy, scale);
    ASSERT_EQ(png.width, layout.width);
    ASSERT_EQ(png.height, layout.height);
    for (int32_t k = 0; k < c.frames; ++k) {
      int32_t y = k * c.dy - layout.world_y;
      EXPECT_EQ(BlockColumn(png, layout, k, y + 30), c.columns[k]) << "frame " << k;
      EXPECT_EQ(BlockColumn(png, layout, k, y + 10), -1) << "frame " << k;
    }
  }
}

TEST(PreviewActionStrip, APanelSpansTheWholeTravel) {
  StripLayout layout = LayOutStrip(4, -15, 0, 2);
  EXPECT_EQ(layout.world_x, -45);
  EXPECT_EQ(layout.panel_width, 95);
  EXPECT_EQ(layout.panel_height, 50);
  EXPECT_EQ(layout.width, 4 * 95 * 2 + 5 * layout.gap);
  StripLayout still = LayOutStrip(1, 0, 0, 1);
  EXPECT_EQ(still.panel_width, 50);
  EXPECT_EQ(still.width, 52);
}

TEST(PreviewActionStrip, UsageErrorsExitWithTwo) {
  std::string sheet = WriteTestSheet("usage.bmp");
  std::string out = TempPath("usage.png");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--sheet", sheet, out}, "tazu-lab: action-strip needs ACTION and OUT.png\n"},
      {{"--sheet", sheet, "102", out},
       "tazu-lab: action-strip: ACTION \"102\" is not a whole number from 1 to 101\n"},
      {{"--sheet", sheet, "--scale", "17", "5", out},
       "tazu-lab: --scale: \"17\" is not a whole number from 1 to 16\n"},
      {{"--sheet", sheet, "--loops", "1", "5", out},
       "tazu-lab: action-strip: unknown option --loops\n"},
  };
  for (const Case& c : cases) {
    PreviewRun run = ActionStrip(c.args);
    EXPECT_EQ(run.exit_code, kExitUsage) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
