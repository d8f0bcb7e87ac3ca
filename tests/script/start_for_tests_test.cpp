// The test build's start: TAZU_SEED fixes where the cat starts, TAZU_STILL
// gives a cat that stands still on one image, and without them a run starts
// as the shipped one does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/shared_state.h"
#include "engine/tick_step.h"
#include "script/script_loader.h"
#include "script/start_choice.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"

namespace {

class StartForTestsTest : public testing::Test {
 protected:
  // A value inherited from the shell that runs the tests would change the start, so both variables
  // are removed before and after each test.
  void SetUp() override {
    unsetenv("TAZU_SEED");
    unsetenv("TAZU_STILL");
    SetStartupInputs();
    ClearRecordedBoxes();
  }
  void TearDown() override {
    FreeScript();
    unsetenv("TAZU_SEED");
    unsetenv("TAZU_STILL");
  }
  struct Start {
    int32_t x, y;
  };
  // The position is copied before the script is freed. EXPECT is used because ASSERT cannot return
  // from a function that has a result.
  Start LoadAndPlace() {
    EXPECT_EQ(LoadScript(), 1);
    Start start{window_x, window_y};
    FreeScript();
    return start;
  }
};

TEST_F(StartForTestsTest, WithoutTheSwitchesTheRunStartsAsBuilt) {
  // Compares addresses, so it must be the built-in script itself and not an equal copy.
  EXPECT_EQ(&StartScript(), &builtin_script);
}

TEST_F(StartForTestsTest, AFixedSeedStartsTheCatAtTheSamePlaceEveryRun) {
  setenv("TAZU_SEED", "7", 1);
  EXPECT_EQ(StartSeed(), 7u);
  const Start first = LoadAndPlace();
  const Start second = LoadAndPlace();
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  // The variable is read anew at each load, so a changed seed takes effect within one process. One
  // differing coordinate is enough.
  setenv("TAZU_SEED", "8", 1);
  const Start other = LoadAndPlace();
  EXPECT_FALSE(other.x == first.x && other.y == first.y);
}

TEST_F(StartForTestsTest, TheStillCatLoadsWithoutAMessageAndNeverMovesOrChangesItsImage) {
  setenv("TAZU_STILL", "1", 1);
  ASSERT_EQ(LoadScript(), 1);
  EXPECT_TRUE(RecordedTexts().empty()) << RecordedTexts().front();
  const int32_t x = window_x, y = window_y, image = current_image;
  // The start values are taken after the load and checked after each of 2000 ticks, so even a
  // short move that returns is caught.
  for (int tick = 0; tick < 2000; ++tick) {
    TickStep();
    ASSERT_EQ(window_x, x) << "tick " << tick;
    ASSERT_EQ(window_y, y) << "tick " << tick;
    ASSERT_EQ(current_image, image) << "tick " << tick;
    ASSERT_EQ(current_mirrored, 0) << "tick " << tick;
  }
}

}  // namespace
