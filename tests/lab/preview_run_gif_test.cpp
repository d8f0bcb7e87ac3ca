// The run-gif command end to end: the GIF it writes, decoded with giflib,
// against the trace of the same run from the simulation; and its usage
// errors.
#include <gtest/gtest.h>

#include <cstdio>

#include "lab/preview_run.h"
#include "lab/preview_test_files.h"
#include "lab/simulation.h"

namespace {

// A run is made twice from the same settings: once by the command, which draws it into a GIF, and
// once by Trace, which runs the simulation and parses its printed lines. The tests then look in
// each decoded frame for the test sheet's coloured block at the place the trace gives. Both sides
// must be given the same screen, timer, seed and tick count, or the frames and trace lines no
// longer match one to one. Other tests check timing, repeatability and usage errors.
PreviewRun RunGif(const std::vector<std::string>& args) { return RunPreview(RunRunGif, args); }

// Position is in screen pixels before scaling; mirrored is 0 or 1, so it can be summed to count
// frames.
struct TracedCat {
  int x, y, image, mirrored;
};

// The trace `simulate` prints for the same run.
std::vector<TracedCat> Trace(const SimulationSetup& setup) {
  CapturedStream trace;
  // EXPECT, not ASSERT, here and below: GoogleTest's fatal checks can only be used in functions
  // that return void.
  EXPECT_EQ(RunSimulation(builtin_script, setup, {}, trace.file), 1);
  std::vector<TracedCat> cats;
  for (const std::string& line : SplitLines(trace.Text())) {
    int i, action, frame, facing, x, y, image, mirrored, repeats;
    // All nine fields must parse, though only four are kept, so a changed trace format fails here
    // and not later as a wrong position.
    EXPECT_EQ(std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %d %d", &i, &action, &frame, &facing,
                          &x, &y, &image, &mirrored, &repeats),
              9);
    cats.push_back({x, y, image, mirrored});
  }
  return cats;
}

// Grid lines count as desktop because the moving cat's see-through part can lie over one at any
// tick.
bool IsDesktop(uint32_t colour) { return colour == kDesktopColour || colour == kDesktopGrid; }

TEST(PreviewRunGif, DrawsTheSimulatedCatWhereTheTraceSaysEachTick) {
  std::string out = TempPath("run.gif");
  PreviewRun run = RunGif(
      {"--sheet", WriteTestSheet("run.bmp"), "--seed", "1", "--ticks", "120", "--scale", "2", out});
  ASSERT_EQ(run.exit_code, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  DecodedGif gif = ReadGif(out);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 400);
  // A stored count of 0 means loop without end. A GIF with no looping block would give an empty
  // optional, which does not equal 0.
  EXPECT_EQ(gif.repeats, 0);
  // Frames after the first hold only what changed, yet decode whole.
  EXPECT_TRUE(gif.any_box_smaller);
  // The command was given no --timer, so 150 ms here is its expected default, seen below as delays
  // of 15 hundredths.
  std::vector<TracedCat> cats = Trace({{320, 200, {0, 0, 0, 0}, 150}, 1, 120});
  // Loading gives one frame and 120 ticks give the rest, 121 in all. The assertion also keeps
  // gif.frames[k] in range in the loop.
  ASSERT_EQ(gif.frames.size(), cats.size());  // after loading, then one a tick
  EXPECT_EQ(gif.delays, std::vector<int>(cats.size(), 15));
  int mirrored_frames = 0, moves = 0;
  for (size_t k = 0; k < cats.size(); ++k) {
    const TracedCat& cat = cats[k];
    // Mirroring a 50-pixel cell sends column 10 to 49 - 10 = 39, so the block and the empty probe
    // trade places.
    int block = cat.mirrored ? 39 : 10, empty = cat.mirrored ? 10 : 39;
    const Picture& frame = gif.frames[k];
    // Screen positions are doubled for --scale 2; row 30 crosses the block either way round.
    EXPECT_EQ(PixelAt(frame, 2 * (cat.x + block), 2 * (cat.y + 30)), TestImageColour(cat.image))
        << "tick " << k;
    EXPECT_TRUE(IsDesktop(PixelAt(frame, 2 * (cat.x + empty), 2 * (cat.y + 30)))) << "tick " << k;
    mirrored_frames += cat.mirrored;
    if (k > 0) moves += cat.x != cats[k - 1].x || cat.y != cats[k - 1].y;
  }
  // The run is worth looking at: the cat moves and turns.
  EXPECT_GT(moves, 0);
  EXPECT_GT(mirrored_frames, 0);
}

TEST(PreviewRunGif, ScreenScaleAndTimerShapeTheAnimation) {
  std::string out = TempPath("shape.gif");
  PreviewRun run = RunGif({"--sheet", WriteTestSheet("shape.bmp"), "--screen", "200", "150",
                           "--timer", "225", "--ticks", "5", "--scale", "3", out});
  ASSERT_EQ(run.exit_code, kExitSuccess) << run.err;
  DecodedGif gif = ReadGif(out);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 600);
  EXPECT_EQ(gif.height, 450);
  // 225 ms is 22.5 hundredths, which a GIF can't store, so delays alternate and the six frames
  // still add up to 135.
  EXPECT_EQ(gif.delays, (std::vector<int>{23, 22, 23, 22, 23, 22}));
  // Away from the cat, the empty desktop with a line every 50 pixels.
  std::vector<TracedCat> cats = Trace({{200, 150, {0, 0, 0, 0}, 225}, 1, 5});
  // The probe takes the corner opposite the cat: 597 is column 199 at scale 3 and 447 is row 149.
  // A 50-pixel cat starting left of column 100 ends before column 150, so it can't cover the
  // probe.
  int corner_x = cats[0].x < 100 ? 597 : 0, corner_y = cats[0].y < 75 ? 447 : 0;
  EXPECT_EQ(PixelAt(gif.frames[0], corner_x, corner_y), kDesktopColour);
  // Column 50 at scale 3 starts at pixel 150; the probe row is clear of the cat, so the line can't
  // be hidden.
  EXPECT_EQ(PixelAt(gif.frames[0], 150, corner_y), kDesktopGrid);
}

TEST(PreviewRunGif, TheSameRunGivesTheSameFile) {
  std::string sheet = WriteTestSheet("same.bmp");
  std::string first = TempPath("same1.gif"), second = TempPath("same2.gif");
  ASSERT_EQ(RunGif({"--sheet", sheet, "--ticks", "30", first}).exit_code, kExitSuccess);
  // The options come in another order and the output has another name; neither may leave a trace
  // in the file.
  ASSERT_EQ(RunGif({"--ticks", "30", "--sheet", sheet, second}).exit_code, kExitSuccess);
  ASSERT_FALSE(ReadTextFile(first).empty());
  EXPECT_EQ(ReadTextFile(first), ReadTextFile(second));
  DecodedGif gif = ReadGif(first);
  EXPECT_EQ(gif.width, 320);  // the defaults: 320 by 200, scale 1
  EXPECT_EQ(gif.height, 200);
  EXPECT_EQ(gif.frames.size(), 31u);
}

TEST(PreviewRunGif, UsageErrorsExitWithTwo) {
  std::string sheet = WriteTestSheet("usage.bmp");
  std::string out = TempPath("usage.gif");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // --screen takes two values, so each is tried out of range, 0 as the first and 1025 as the
  // second, and then one is left out.
  const Case cases[] = {
      {{"--sheet", sheet}, "tazu-lab: run-gif needs OUT.gif\n"},
      {{"--screen", "0", "100", out},
       "tazu-lab: --screen: \"0\" is not a whole number from 1 to 1024\n"},
      {{"--screen", "320", "1025", out},
       "tazu-lab: --screen: \"1025\" is not a whole number from 1 to 1024\n"},
      {{"--screen", "320"}, "tazu-lab: --screen needs 2 values\n"},
      {{"--ticks", "10001", out},
       "tazu-lab: --ticks: \"10001\" is not a whole number from 0 to 10000\n"},
      {{"--seed", "-1", out},
       "tazu-lab: --seed: \"-1\" is not a whole number from 0 to 4294967295\n"},
      {{"--scale", "5", out}, "tazu-lab: --scale: \"5\" is not a whole number from 1 to 4\n"},
      {{"--seed", "1", "--seed", "2", out}, "tazu-lab: run-gif: --seed given twice\n"},
      {{"--events", "e.txt", out}, "tazu-lab: run-gif: unknown option --events\n"},
  };
  for (const Case& c : cases) {
    PreviewRun run = RunGif(c.args);
    EXPECT_EQ(run.exit_code, kExitUsage) << ::testing::PrintToString(c.args);
    // The whole text is compared, so a second message after the expected one would fail as well.
    EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
