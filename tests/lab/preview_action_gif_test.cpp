// The action-gif command end to end: the GIF it writes, decoded with
// giflib, and its usage errors.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lab/preview_action.h"
#include "lab/preview_test_files.h"

namespace {

PreviewRun ActionGif(const std::vector<std::string>& args) {
  return RunPreview(RunActionGif, args);
}

// Asks for the frames in the same way as the tests below need them: signed image numbers in
// playing order, where a minus sign means mirrored.
std::vector<int16_t> ImagesOf(int32_t action) {
  std::vector<int16_t> images;
  EXPECT_EQ(ReadActionImages(action, images, stderr), 1);
  return images;
}

// Writes the GIF of an action at scale 1 from the made-up sheet.
DecodedGif ActionFrames(const std::string& name, std::vector<std::string> options,
                        const std::string& action) {
  // The name serves both the GIF and its sheet, so tests with different names keep their files
  // apart. A second call with the same name overwrites both.
  std::string out = TempPath(name);
  options.insert(options.end(), {"--sheet", WriteTestSheet(name + ".bmp"), action, out});
  PreviewRun run = ActionGif(options);
  EXPECT_EQ(run.exit_code, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  return ReadGif(out);
}

TEST(PreviewActionGif, ReadsTheActionsFramesFromTheBuiltInScript) {
  // Action 12 turns round: its last three frames are drawn mirrored.
  EXPECT_EQ(ImagesOf(12), (std::vector<int16_t>{1, 15, 16, 2, -16, -15, -1}));
}

TEST(PreviewActionGif, PlaysTheFramesInOrderAtTheTimersPace) {
  std::vector<int16_t> images = ImagesOf(12);
  // At scale 1 a frame is exactly one cell of 50 by 50, so the pixel positions below are positions
  // within the cell.
  DecodedGif gif = ActionFrames("action12.gif", {"--scale", "1"}, "12");
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 50);
  EXPECT_EQ(gif.height, 50);
  ASSERT_EQ(gif.frames.size(), images.size());
  // GIF delays are counted in hundredths of a second, so 15 stands for 150 ms.
  EXPECT_EQ(gif.delays, std::vector<int>(images.size(), 15));
  EXPECT_EQ(gif.repeats, 0);  // for ever
  for (size_t k = 0; k < images.size(); ++k) {
    const Picture& frame = gif.frames[k];
    // The colour depends on the image number without its sign, as 15 and -15 show the same cell.
    uint32_t colour = TestImageColour(std::abs(images[k]));
    // A negative image number shows its cell mirrored: the block moves right.
    bool mirrored = images[k] < 0;
    // Columns 10 and 39 are each other's mirror image in a width of 50 (49 - 10 = 39), so the
    // block covers exactly one of them and the other must be see-through.
    EXPECT_EQ(PixelAt(frame, 10, 30), mirrored ? kSeeThrough : colour) << "frame " << k;
    EXPECT_EQ(PixelAt(frame, 39, 30), mirrored ? colour : kSeeThrough) << "frame " << k;
    // Row 5 lies outside the block in either direction, so this pixel is see-through in every
    // frame.
    EXPECT_EQ(PixelAt(frame, 30, 5), kSeeThrough) << "frame " << k;
  }
}

TEST(PreviewActionGif, MirroredFramesAreTheFramesMirrored) {
  DecodedGif plain = ActionFrames("plain.gif", {"--scale", "2"}, "12");
  // The option flips each frame, also those the script already mirrors, and leaves their order and
  // delays alone.
  DecodedGif mirrored = ActionFrames("mirrored.gif", {"--scale", "2", "--mirrored"}, "12");
  ASSERT_TRUE(plain.ok && mirrored.ok);
  ASSERT_EQ(plain.frames.size(), mirrored.frames.size());
  EXPECT_EQ(mirrored.width, 100);
  for (size_t k = 0; k < plain.frames.size(); ++k) {
    // Whole pictures are compared, so a single column out of place after scaling would fail.
    EXPECT_EQ(mirrored.frames[k].pixels, MirroredPicture(plain.frames[k]).pixels) << k;
  }
  EXPECT_EQ(mirrored.delays, plain.delays);
}

TEST(PreviewActionGif, LoopsAndTimerSetTheRepeatsAndDelays) {
  struct Case {
    std::vector<std::string> options;
    std::optional<int> repeats;
    std::vector<int> first_delays;
  };
  // A GIF stores the repeats after the first play: 3 loops give 2, 1 loop gives no repeat entry at
  // all, and 0 means for ever. A timer of 225 ms is 22.5 hundredths, which a delay cannot hold, so
  // the frame ends are rounded instead: 22.5, 45 and 67.5 become 23, 45 and 68, giving delays of
  // 23, 22 and 23. The error thus never adds up.
  const Case cases[] = {
      {{"--loops", "1"}, std::nullopt, {15, 15, 15}},
      {{"--loops", "3", "--timer", "225"}, 2, {23, 22, 23}},
      {{"--loops", "0", "--timer", "1000"}, 0, {100, 100, 100}},
  };
  for (const Case& c : cases) {
    DecodedGif gif = ActionFrames("loops.gif", c.options, "12");
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.repeats, c.repeats) << ::testing::PrintToString(c.options);
    // Three delays are enough to show the rounding pattern, so the rest of action 12's seven are
    // cut off.
    gif.delays.resize(3);
    EXPECT_EQ(gif.delays, c.first_delays) << ::testing::PrintToString(c.options);
  }
}

TEST(PreviewActionGif, ASheetOfMoreColoursThanAGifHoldsIsRefused) {
  DibPicture sheet;
  sheet.width = 500;
  sheet.height = 850;
  // The sheet needs 24 bits per pixel because a palette of 8 bits could not hold more than 256
  // colours.
  sheet.bits_per_pixel = 24;
  // The remainder runs through 0 to 299 again and again, giving 300 distinct colours, 44 more than
  // fit.
  for (uint32_t k = 0; k < 500u * 850u; ++k) sheet.colors.push_back(k % 300);
  std::vector<uint8_t> bytes = WriteDib(sheet, kDibUncompressed);
  std::string path = WriteTempFile("many.bmp", std::string(bytes.begin(), bytes.end()));
  std::string out = TempPath("many.gif");
  PreviewRun run = ActionGif({"--sheet", path, "1", out});
  EXPECT_EQ(run.exit_code, kExitUsage);
  EXPECT_EQ(run.err,
            "tazu-lab: " + out + ": the pictures use 300 colours, more than a GIF holds (256)\n");
}

TEST(PreviewActionGif, UsageErrorsExitWithTwo) {
  // The sheet is a good one, so each case can fail only because of its words.
  std::string sheet = WriteTestSheet("usage.bmp");
  std::string out = TempPath("usage.gif");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The bounds differ by option: 0 is refused for the timer but allowed for the loops, where only
  // -1 falls below the range. Giving a flag twice is an error too, although the second would
  // change nothing.
  const Case cases[] = {
      {{"--sheet", sheet, out}, "tazu-lab: action-gif needs ACTION and OUT.gif\n"},
      {{"--sheet", sheet, "0", out},
       "tazu-lab: action-gif: ACTION \"0\" is not a whole number from 1 to 101\n"},
      {{"--sheet", sheet, "102", out},
       "tazu-lab: action-gif: ACTION \"102\" is not a whole number from 1 to 101\n"},
      {{"--sheet", sheet, "walk", out},
       "tazu-lab: action-gif: ACTION \"walk\" is not a whole number from 1 to 101\n"},
      {{"--sheet", sheet, "--timer", "0", "5", out},
       "tazu-lab: --timer: \"0\" is not a whole number from 1 to 60000\n"},
      {{"--sheet", sheet, "--loops", "-1", "5", out},
       "tazu-lab: --loops: \"-1\" is not a whole number from 0 to 65536\n"},
      {{"--sheet", sheet, "--mirrored", "--mirrored", "5", out},
       "tazu-lab: action-gif: --mirrored given twice\n"},
      {{"--sheet", sheet, "--speed", "5", out}, "tazu-lab: action-gif: unknown option --speed\n"},
      {{"--sheet", sheet, "5", out, "6"}, "tazu-lab: action-gif: unexpected word 6\n"},
  };
  for (const Case& c : cases) {
    PreviewRun run = ActionGif(c.args);
    EXPECT_EQ(run.exit_code, kExitUsage) << ::testing::PrintToString(c.args);
    // The whole text is compared, so a second complaint or a usage text after the first would
    // fail.
    EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
