// Simulated runs: the trace's shape, its start from the chosen random
// state, and mouse events delivered between ticks.
#include "lab/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lab/lab_commands.h"
#include "lab/lab_test_helpers.h"
#include "support/recorded_boxes.h"

namespace {

using Trace = std::vector<std::vector<int64_t>>;

// Reads the whole numbers of each line up to the first word that is not one, so stray text shows
// up as a line that is too short.
Trace ReadTrace(const std::string& text) {
  Trace trace;
  for (const std::string& line : SplitLines(text)) {
    std::istringstream words(line);
    std::vector<int64_t> numbers;
    for (int64_t n = 0; words >> n;) numbers.push_back(n);
    trace.push_back(numbers);
  }
  return trace;
}

// Runs one simulation into a captured stream and returns its numbers. Old message boxes are
// cleared first, so those recorded afterwards belong to this run.
Trace Simulate(const ScriptText& text, SimulationSetup setup,
               const std::vector<LabEvent>& events = {}) {
  CapturedStream out;
  ClearRecordedBoxes();
  EXPECT_TRUE(RunSimulation(text, setup, events, out.file));
  return ReadTrace(out.Text());
}

// The default screen is the one the tests below reckon with: 1024 by 768 and no margins.
SimulationSetup RunOf(uint32_t seed, int32_t ticks, LabScreen screen = {}) {
  return {screen, seed, ticks};
}

// The generator's draws, worked out independently.
int32_t Draw(uint32_t& state) {
  // The product wraps at 32 bits, and bits 16 to 30 are the draw, from 0 to 32767. From state 0
  // the new state is 2531011 and the draw 2531011 >> 16 = 38. The state is passed by reference, so
  // the next call goes on from there.
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

TEST(Simulation, TracesOneLinePerTick) {
  Trace trace = Simulate(builtin_script, RunOf(7, 200));
  ASSERT_EQ(trace.size(), 201u);
  for (size_t i = 0; i < trace.size(); ++i) {
    // An assertion, because the columns are indexed right below.
    ASSERT_EQ(trace[i].size(), 9u) << i;
    EXPECT_EQ(trace[i][0], static_cast<int64_t>(i));
    EXPECT_GE(trace[i][1], 1);
    EXPECT_LE(trace[i][1], kActionCount);
    EXPECT_GE(trace[i][6], 1);
    EXPECT_LE(trace[i][6], kImageCount);
  }
}

TEST(Simulation, ASeedGivesOneTrace) {
  EXPECT_EQ(Simulate(builtin_script, RunOf(99, 300)), Simulate(builtin_script, RunOf(99, 300)));
  EXPECT_NE(Simulate(builtin_script, RunOf(99, 300)), Simulate(builtin_script, RunOf(100, 300)));
}

TEST(Simulation, TheStartPositionTakesTheFirstDraws) {
  // The largest 32-bit seed is among them, so a seed that is narrowed or treated specially on its
  // way to the generator shows up here.
  for (uint32_t seed : {0u, 1u, 4294967295u}) {
    QuietScript quiet;
    uint32_t state = seed;
    // The quiet script's frames are 50 by 50, and the position is the top left corner, so x runs
    // from 0 to 973. The order matters: x takes the first draw and y the second.
    int32_t x = Draw(state) % (1024 - 50);
    int32_t y = Draw(state) % (768 - 50);
    EXPECT_EQ(Simulate(quiet.script.Text(), RunOf(seed, 0)).at(0),
              (std::vector<int64_t>{0, 1, 0, 0, x, y, 1, 0, 0}));

    state = seed;
    // The margins come as top, left, bottom, right. For {10, 20, 30, 40} x starts at 20 and has
    // 1024 - 50 - 20 - 40 = 914 places, y starts at 10 and has 678.
    x = 20 + Draw(state) % (1024 - 50 - 20 - 40);
    y = 10 + Draw(state) % (768 - 50 - 10 - 30);
    Trace margins = Simulate(quiet.script.Text(), RunOf(seed, 0, {1024, 768, {10, 20, 30, 40}}));
    EXPECT_EQ(margins.at(0).at(4), x);
    EXPECT_EQ(margins.at(0).at(5), y);

    // An empty horizontal range takes no draw: y gets the first one.
    state = seed;
    // The width leaves 60 - 50 - 20 = -10 places for x, which therefore stays 0.
    y = Draw(state) % (80 - 50);
    Trace narrow = Simulate(quiet.script.Text(), RunOf(seed, 0, {60, 80, {0, 0, 0, 20}}));
    EXPECT_EQ(narrow.at(0).at(4), 0);
    EXPECT_EQ(narrow.at(0).at(5), y);
  }
}

// In the quiet script an action shows two frames, its own number and that number plus 101, and
// then goes on to the next action: images 1 and 102, then 2 and 103, then 3.
TEST(Simulation, FramesAdvanceAndActionsFollowTheirNextList) {
  QuietScript quiet;
  Trace trace = Simulate(quiet.script.Text(), RunOf(5, 4));
  int64_t x = trace[0][4], y = trace[0][5];
  EXPECT_EQ(trace, (Trace{{0, 1, 0, 0, x, y, 1, 0, 0},
                          {1, 1, 1, 0, x, y, 102, 0, 0},
                          {2, 2, 0, 0, x, y, 2, 0, 0},
                          {3, 2, 1, 0, x, y, 103, 0, 0},
                          {4, 3, 0, 0, x, y, 3, 0, 0}}));
}

TEST(Simulation, AScriptThatDoesNotLoadLeavesNoTrace) {
  QuietScript quiet;
  // Image numbers start at 1, so 0 makes the load fail before the first trace line is written.
  quiet.Row(7).images = "0";
  CapturedStream out;
  ClearRecordedBoxes();
  EXPECT_FALSE(RunSimulation(quiet.script.Text(), RunOf(1, 10), {}, out.file));
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(RecordedTexts(),
            std::vector<std::string>{"** ERROR : Invalid image no. for animation action : 7 ..."});
}

// The press at tick 2 keeps action 1 from ending there, and its frame stands still until the
// release at tick 6 starts action 2. The move at tick 3 carries the cat by the pointer's way since
// the press, 30 - 10 and 25 - 20. The move at tick 4 ends in 0 and changes nothing. The far move
// at tick 5 is held to the screen: 1024 - 50 = 974 to the right, 0 at the top.
TEST(Simulation, TheGrabbedPointFollowsThePointerInsideTheLimits) {
  QuietScript quiet;  // no drag action: the held cat keeps its image
  std::vector<LabEvent> events = {
      {2, PressEvent, 10, 20},          {3, MoveEvent, 30, 25, 1}, {4, MoveEvent, 40, 40, 0},
      {5, MoveEvent, 32767, -32768, 1}, {6, ReleaseEvent},
  };
  Trace trace = Simulate(quiet.script.Text(), RunOf(3, 6), events);
  int64_t x = trace[0][4], y = trace[0][5];
  int64_t carried_x = std::clamp<int64_t>(x + 30 - 10, 0, 974);
  int64_t carried_y = std::clamp<int64_t>(y + 25 - 20, 0, 718);
  EXPECT_EQ(trace, (Trace{{0, 1, 0, 0, x, y, 1, 0, 0},
                          {1, 1, 1, 0, x, y, 102, 0, 0},
                          {2, 1, 1, 0, x, y, 102, 0, 0},
                          {3, 1, 1, 0, carried_x, carried_y, 102, 0, 0},
                          {4, 1, 1, 0, carried_x, carried_y, 102, 0, 0},
                          {5, 1, 1, 0, 974, 0, 102, 0, 0},
                          {6, 2, 0, 0, 974, 0, 2, 0, 0}}));
}

// With itself as drag action, the held action 1 starts over at tick 2, where it would otherwise
// give way to action 2. The release at tick 4 lets action 2 begin.
TEST(Simulation, AHeldCatPlaysItsOwnDragActionOnTheTimer) {
  QuietScript quiet;
  quiet.Row(1).drag_action = "1";
  std::vector<LabEvent> events = {{1, PressEvent, 0, 0}, {4, ReleaseEvent}};
  Trace trace = Simulate(quiet.script.Text(), RunOf(3, 4), events);
  std::vector<int64_t> frames, actions;
  for (const std::vector<int64_t>& line : trace) {
    frames.push_back(line[2]);
    actions.push_back(line[1]);
  }
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 0, 1, 0}));
  EXPECT_EQ(actions, (std::vector<int64_t>{1, 1, 1, 1, 2}));
}

struct SimulateRun {
  int exit_code;
  std::string out;
  std::string err;
};

// The views in words point into args, which outlives the call.
SimulateRun RunCommand(const std::vector<std::string>& args) {
  std::vector<std::string_view> words(args.begin(), args.end());
  CapturedStream out, err;
  int exit_code = RunSimulate(words, out.file, err.file);
  return {exit_code, out.Text(), err.Text()};
}

// Besides missing and malformed values, the cases hold the first seed beyond 32 bits, an option
// given twice, files that do not exist and an event at tick 6 of a run of 5. Each must leave
// standard output empty, so a caller never takes a partial trace for a result.
TEST(SimulateCommand, UsageErrors) {
  const std::string events = WriteTempFile("late.events", "1 press 0 0\n6 release\n");
  const std::vector<std::string> cases[] = {
      {},
      {"--ticks", "5"},
      {"--seed", "1"},
      {"--seed", "1", "--ticks", "-1"},
      {"--seed", "1", "--ticks", "x"},
      {"--seed", "-1", "--ticks", "5"},
      {"--seed", "4294967296", "--ticks", "5"},
      {"--seed", "1", "--ticks", "5", "--seed", "2"},
      {"--seed", "1", "--ticks", "5", "--screen", "0", "768"},
      {"--seed", "1", "--ticks", "5", "--screen", "1024"},
      {"--seed", "1", "--ticks", "5", "--margins", "1", "2", "3"},
      {"--seed", "1", "--ticks", "5", "--margins", "1", "2", "3", "x"},
      {"--seed", "1", "--ticks", "5", "--timer"},
      {"--seed", "1", "--ticks", "5", "--timer", "fast"},
      {"--seed", "1", "--ticks", "5", "--script"},
      {"--seed", "1", "--ticks", "5", "--script", TempPath("no_such_script")},
      {"--seed", "1", "--ticks", "5", "--events", TempPath("no_such_events")},
      {"--seed", "1", "--ticks", "5", "--events", events},
      {"--seed", "1", "--ticks", "5", "--verbose"},
      {"--seed", "1", "--ticks", "5", "extra"},
  };
  for (const std::vector<std::string>& args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SimulateRun run = RunCommand(args);
    EXPECT_EQ(run.exit_code, kExitUsage) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_TRUE(run.err.starts_with("tazu-lab: ")) << shown << run.err;
  }
  EXPECT_EQ(RunCommand({"--seed", "1", "--ticks", "5", "--events", events}).err,
            "tazu-lab: " + events + ":2: tick \"6\" is not a whole number from 1 to 5\n");
}

TEST(SimulateCommand, TakesEveryOptionAndTheWholeSeedRange) {
  QuietScript quiet;
  std::string script = WriteTempFile("quiet.tsv", quiet.File());
  std::string events = WriteTempFile("drag.events", "2 press 0 0\n2 move 5000 5000 1\n");
  SimulateRun run =
      RunCommand({"--script", script, "--screen", "640", "480", "--margins", "5", "6", "7", "8",
                  "--timer", "100", "--events", events, "--seed", "4294967295", "--ticks", "3"});
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(run.err, "");
  Trace trace = ReadTrace(run.out);
  ASSERT_EQ(trace.size(), 4u);
  // The pointer goes far past the corner, so the cat stops at the right margin of 8, x = 582, and
  // the bottom margin of 7, y = 423. Press and move share tick 2 and are applied in file order.
  EXPECT_EQ(trace[2][4], 640 - 50 - 8);
  EXPECT_EQ(trace[2][5], 480 - 50 - 7);
}

}  // namespace
