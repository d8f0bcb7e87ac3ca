// The stats of a run: figures counted from made-up traces, where the right
// answer is known, and the command on a real run of the built-in script.
#include "lab/run_stats.h"

#include <gtest/gtest.h>

#include "lab/lab_commands.h"
#include "lab/lab_test_helpers.h"
#include "support/recorded_boxes.h"

namespace {

// A run of the given images, one a tick, standing in the middle of a
// 1024 by 768 screen; each image starts a new action unless it repeats the
// previous one.
RunFigures FiguresOf(const std::vector<int32_t>& images) {
  // The position (500, 300) is well away from the screen's edges, so only the images affect the
  // figures.
  RunFigures figures;
  BeginStatsRun(figures, LabScreen{});
  AddStatsLine(figures, {0, 1, 0, 0, 500, 300, 1, 0, 0});
  int32_t frame = 0;
  for (size_t k = 0; k < images.size(); ++k) {
    // Frame 0 marks a start, so images 161, 161 get frames 0 and 1 and count as one start.
    frame = k > 0 && images[k] == images[k - 1] ? frame + 1 : 0;
    AddStatsLine(figures, {static_cast<int32_t>(k + 1), 1, frame, 0, 500, 300, images[k], 0, 0});
  }
  // The run is closed before its figures are read; a nap still under way at the last line has to
  // be among them.
  EndStatsRun(figures);
  return figures;
}

std::vector<int32_t> Repeated(int32_t image, int32_t count) {
  // Parentheses are needed: braces would build a list of the two numbers instead of count copies
  // of the image.
  return std::vector<int32_t>(count, image);
}

// Puts stretches of images end to end, so a case reads as a sequence of poses and their lengths.
std::vector<int32_t> Joined(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> all;
  for (const std::vector<int32_t>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(RunStats, NapsBridgeShortStirsAndEndAtAWakeUp) {
  struct Case {
    const char* name;
    std::vector<int32_t> images;
    std::vector<int32_t> naps;
    int64_t stirs;
  };
  // A stir counts into the nap's length: 10 + 20 + 10 gives 40 and one stir. One tick more splits
  // it into two naps of 10 with no stir. Waking ticks after the last sleeping image are left out,
  // so the first case gives 30 although 30 ticks of image 1 follow.
  const Case cases[] = {
      {"one nap", Joined({Repeated(1, 5), Repeated(61, 30), Repeated(1, 30)}), {30}, 0},
      {"a stir of 20 ticks is inside",
       Joined({Repeated(61, 10), Repeated(155, kNapStirTicks), Repeated(150, 10), Repeated(1, 30)}),
       {40},
       1},
      {"21 ticks awake end it",
       Joined({Repeated(61, 10), Repeated(155, kNapStirTicks + 1), Repeated(86, 10)}),
       {10, 10},
       0},
      {"a nap under way at the end counts", Joined({Repeated(1, 3), Repeated(76, 7)}), {7}, 0},
      {"no sleeping image", Repeated(4, 50), {}, 0},
  };
  for (const Case& c : cases) {
    RunFigures figures = FiguresOf(c.images);
    EXPECT_EQ(figures.naps, c.naps) << c.name;
    EXPECT_EQ(figures.nap_stirs, c.stirs) << c.name;
  }
}

TEST(RunStats, BlinkGapsAreCountedWhileOnePoseIsHeld) {
  struct Case {
    const char* name;
    std::vector<int32_t> images;
    std::vector<int32_t> gaps;
  };
  // A gap is the number of ticks of the open-eyed pose between two of its blinks. In the first
  // case the two 4s before the first blink give none, the next three give 3, the adjacent 38s add
  // no zero, and the last 4 gives 1. In the third, 37 belongs to pose 3, so the 4s before it are
  // dropped and only the two 3s count.
  const Case cases[] = {
      {"sitting", {4, 4, 38, 4, 4, 4, 38, 38, 4, 38}, {3, 1}},
      {"another pose between", {3, 37, 3, 1, 3, 37}, {}},
      {"the blink of another pose", {4, 38, 4, 4, 37, 3, 3, 37}, {2}},
      {"no blink", {143, 143, 143}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FiguresOf(c.images).blink_gaps, c.gaps) << c.name;
}

TEST(RunStats, GaitsTumblesAndStartsComeFromTheImages) {
  RunFigures figures = FiguresOf({5, 6, 7, 11, 12, 158, 159, 160, 161, 161, 1});
  EXPECT_EQ(figures.walk_ticks, 3);
  EXPECT_EQ(figures.run_ticks, 2);
  // Images 158 to 161 fill five ticks yet make 2 tumbles, so this figure is not a count of ticks,
  // unlike the two above.
  EXPECT_EQ(figures.tumbles, 2);
  EXPECT_EQ(figures.ticks, 11);
  // FiguresOf gives every line action 1, whose figures are held at index 0.
  EXPECT_EQ(figures.actions[0].ticks, 11);
  EXPECT_EQ(figures.actions[0].starts, 10);  // the second 161 repeats the frame before
}

TEST(RunStats, EdgesAreTheCatsLimits) {
  struct Case {
    LabScreen screen;
    int32_t x, y;
    int64_t side, top_bottom;
  };
  // The limits are those of the cat's top left corner, so its 50 pixels come off the far sides:
  // 1024 - 50 = 974 and 768 - 50 = 718. The four insets run top, left, bottom, right: with {10,
  // 20, 30, 40} the corner may go from (20, 10) to (1024 - 40 - 50, 768 - 30 - 50) = (934, 688). A
  // corner one pixel inside a limit does not count.
  const Case cases[] = {
      {{}, 0, 300, 1, 0},
      {{}, 974, 300, 1, 0},
      {{}, 973, 718, 0, 1},
      {{1024, 768, {10, 20, 30, 40}}, 20, 10, 1, 1},
      {{1024, 768, {10, 20, 30, 40}}, 19 + 1 + 1, 11, 0, 0},
      {{1024, 768, {10, 20, 30, 40}}, 934, 688, 1, 1},
  };
  for (const Case& c : cases) {
    RunFigures figures;
    BeginStatsRun(figures, c.screen);
    // One line is enough, and the edge counters are read without ending the run, since they grow
    // as each line is added.
    AddStatsLine(figures, {1, 1, 0, 0, c.x, c.y, 1, 0, 0});
    EXPECT_EQ(figures.side_ticks, c.side) << c.x << "," << c.y;
    EXPECT_EQ(figures.top_bottom_ticks, c.top_bottom) << c.x << "," << c.y;
  }
}

// The two streams are kept apart so that a failing command can be shown to print nothing as its
// result.
struct CommandRun {
  int exit_code;
  std::string out;
  std::string err;
};

CommandRun Stats(std::vector<std::string_view> words) {
  CapturedStream out, err;
  // Boxes recorded by an earlier run are dropped, so afterwards the record holds only what the
  // latest command raised.
  ClearRecordedBoxes();
  int exit_code = RunStats(words, out.file, err.file);
  return {exit_code, out.Text(), err.Text()};
}

// Two runs of 2000 ticks are reported together: 4000 ticks of 100 ms are 400 seconds, printed as
// 6.7 minutes.
TEST(RunStatsCommand, CountsEveryTickOfEveryRun) {
  CommandRun run = Stats({"--seed", "3", "--ticks", "2000", "--runs", "2", "--timer", "100"});
  ASSERT_EQ(run.exit_code, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "ticks: 4000 of 100 ms in 2 runs (6.7 min)");
  EXPECT_EQ(lines[7], "action  starts  an hour  ticks a start  time");
  // The action lines' times add up to the whole run.
  double percent = 0;
  for (size_t k = 8; k < lines.size(); ++k) {
    int action;
    long long starts;
    double per_hour, per_start, share;
    // Only the numbers at the start of each action line are read; the last of the five is its
    // share of the time in percent.
    ASSERT_EQ(std::sscanf(lines[k].c_str(), "%d %lld %lf %lf %lf", &action, &starts, &per_hour,
                          &per_start, &share),
              5)
        << lines[k];
    percent += share;
  }
  // The printed shares are rounded, so their sum can miss 100 by a little on each line; the
  // allowance grows with the number of lines.
  EXPECT_NEAR(percent, 100.0, 0.1 * static_cast<double>(lines.size()));
  // The same runs give the same figures.
  EXPECT_EQ(Stats({"--seed", "3", "--ticks", "2000", "--runs", "2", "--timer", "100"}).out,
            run.out);
}

TEST(RunStatsCommand, UsageErrorsAndScriptsThatDoNotLoad) {
  struct Case {
    std::vector<std::string_view> words;
    int exit_code;
    std::string err;
  };
  QuietScript quiet;
  // Image number 0 is not valid, so loading this script must fail and name action 7.
  quiet.Row(7).images = "0";
  std::string broken = WriteTempFile("broken.tsv", quiet.File());
  // The script that fails to load must stay last: each call of Stats clears the recorded boxes,
  // and the check after the loop reads the ones left by the final case. The words are views, so
  // the string holding the script's path has to outlive the table.
  const Case cases[] = {
      {{"--ticks", "10"}, kExitUsage, "tazu-lab: stats needs --seed\n"},
      {{"--seed", "1", "--ticks", "10", "--runs", "0"},
       kExitUsage,
       "tazu-lab: --runs: \"0\" is not a whole number from 1 to 1000\n"},
      {{"--seed", "1", "--seed", "2"}, kExitUsage, "tazu-lab: stats: --seed given twice\n"},
      {{"--seed", "1", "--ticks", "10", "--naps"},
       kExitUsage,
       "tazu-lab: stats: unknown option --naps\n"},
      {{"--seed", "1", "--ticks", "10", "--script", broken}, kExitNotLoaded, ""},
  };
  for (const Case& c : cases) {
    CommandRun run = Stats(c.words);
    EXPECT_EQ(run.exit_code, c.exit_code) << ::testing::PrintToString(c.words);
    EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.words);
    EXPECT_EQ(run.out, "") << ::testing::PrintToString(c.words);
  }
  // The load's message went to the message box, as start-up's would.
  EXPECT_EQ(RecordedTexts(),
            std::vector<std::string>{"** ERROR : Invalid image no. for animation action : 7 ..."});
}

TEST(RunStatsCommand, OnlyStatsTakesRuns) {
  CapturedStream out, err;
  // These words are a valid stats call; simulate must refuse it because of --runs, even though it
  // knows --seed and --ticks.
  std::vector<std::string_view> words = {"--seed", "1", "--ticks", "1", "--runs", "2"};
  EXPECT_EQ(RunSimulate(words, out.file, err.file), kExitUsage);
  EXPECT_EQ(err.Text(), "tazu-lab: simulate: unknown option --runs\n");
}

}  // namespace
