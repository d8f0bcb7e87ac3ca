// The About scene's cat: the random choice of its action and its frames.
#include "dialogs/dialog_animation.h"

#include <gtest/gtest.h>

#include "base/random_source.h"
#include "script/script_loader.h"
#include "support/script_fixture.h"

namespace {

// Loads the script afresh before each test and frees it afterwards. A fatal failure in SetUp makes
// the test framework skip the test body, so Context() is not dereferenced after a load that
// failed.
class DialogAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    SetStartupInputs();
    ASSERT_EQ(LoadScript(), 1);
  }
  void TearDown() override { FreeScript(); }
  AnimationContext& Context() { return *animation_context; }
};

TEST_F(DialogAnimationTest, PickTakesOneDrawModuloTheActionCount) {
  for (uint32_t seed : {1u, 12345u, 4000000000u}) {
    SeedRandom(seed);
    // One draw from the seed gives both the expected number and the generator state after exactly
    // one draw. Seeding again replays it for PickDialogAction, and a second draw in there would
    // leave a different state.
    const int32_t draw = DrawRandom();
    const uint32_t after = random_state;
    SeedRandom(seed);
    // Not zero, so the reset of the frame shows.
    Context().dialog_frame = 3;
    PickDialogAction();
    EXPECT_EQ(Context().dialog_action, draw % kDialogActionCount) << seed;
    EXPECT_EQ(Context().dialog_frame, 0);
    EXPECT_EQ(random_state, after);
  }
}

// Dialog action 3 is "2,r16,r15,r1,r17,r18,19,18,17,1,15,16": mirrored
// images come out negative.
TEST_F(DialogAnimationTest, FramesRunThroughTheImagesAndStartAgain) {
  Context().dialog_action = 2;
  Context().dialog_frame = 0;
  const int32_t expected[] = {2, -16, -15, -1, -17, -18, 19, 18, 17, 1, 15, 16, 2, -16};
  for (int32_t image : expected) {
    EXPECT_EQ(CurrentDialogImage(), image);
    AdvanceDialogFrame();
  }
}

TEST_F(DialogAnimationTest, AnActionOfOneImageStaysStill) {
  DialogAction& action = Context().dialog_actions[0];
  const int32_t count = action.image_count;
  // With one image the next frame after 0 is 0 again. The count belongs to the loaded script and
  // is put back at the end.
  action.image_count = 1;
  Context().dialog_action = 0;
  Context().dialog_frame = 0;
  AdvanceDialogFrame();
  AdvanceDialogFrame();
  EXPECT_EQ(Context().dialog_frame, 0);
  EXPECT_EQ(CurrentDialogImage(), 5);
  action.image_count = count;
}

}  // namespace
