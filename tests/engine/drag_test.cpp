/*
 * Checks how the cat is picked up, carried and let go, and how it is clamped into the movement
 * limits. Each test sets the shared globals and context_, calls the drag functions in the order a
 * mouse would cause, and reads the same state back. PickUpCat stores the hot spot and saves the
 * playing action, CarryCat moves the cat by the pointer's distance from that hot spot, and
 * LetGoCat restores or replaces the action. The drag and release fields hold 1-based numbers whose
 * minus sign turns the facing, while current_action is 0-based.
 */
#include "engine/drag.h"

#include <gtest/gtest.h>

#include "base/shared_state.h"
#include "engine/tick_step.h"
#include "engine_fixture.h"

namespace {

class DragTest : public EngineTest {
 protected:
  // The position is held twice, in context_ and in the window globals, so a move that updates just
  // one of them fails here.
  void ExpectAt(int32_t x, int32_t y) {
    EXPECT_EQ(context_.x, x);
    EXPECT_EQ(context_.y, y);
    EXPECT_EQ(window_x, x);
    EXPECT_EQ(window_y, y);
  }
};

TEST_F(DragTest, SetPositionMovesCatAndWindowTogether) {
  // SetPosition takes the vertical coordinate first: 12 becomes y and 34 becomes x.
  SetPosition(12, 34);
  ExpectAt(34, 12);
}

TEST_F(DragTest, PickingUpClampsTheHotSpotIntoTheFrame) {
  struct Case {
    int32_t x, y, hot_x, hot_y;
  };
  // The far edge itself is allowed: in a 50-pixel frame 50 stays, while 51 becomes 50 and -3
  // becomes 0.
  const Case cases[] = {{-3, 60, 0, 50}, {25, 30, 25, 30}, {50, 0, 50, 0}, {51, -1, 50, 0}};
  for (const Case& c : cases) {
    PickUpCat(c.x, c.y);
    EXPECT_EQ(dragging, 1);
    EXPECT_EQ(hot_spot_x, c.hot_x);
    EXPECT_EQ(hot_spot_y, c.hot_y);
  }
}

// The cat, grabbed at (10, 20), stands at (400, 300) when the pointer moves.
TEST_F(DragTest, CarryingFollowsThePointerInsideTheLimits) {
  struct Case {
    int32_t screen_width;
    Margins margins;
    int32_t dragging;
    uint32_t key_flags;
    int32_t x, y;
    int applied;
    int32_t new_x, new_y;
  };
  // The new place is the old one plus pointer minus hot spot, then clamped: 400 + 30 - 10 = 420
  // and 300 + 25 - 20 = 305. Other key flags may accompany the left button, but without that
  // button, or without a hold, nothing moves and the result is 0.
  const Case cases[] = {
      {1024, {0, 0, 0, 0}, 1, kLeftButtonFlag, 30, 25, 1, 420, 305},
      {1024, {0, 0, 0, 0}, 1, kLeftButtonFlag | 0x8, -15, -40, 1, 375, 240},
      {1024, {0, 0, 0, 0}, 1, kLeftButtonFlag, 2000, 25, 1, 974, 305},
      {1024, {10, 20, 30, 40}, 1, kLeftButtonFlag, 2000, 2000, 1, 934, 688},
      {1024, {10, 20, 30, 40}, 1, kLeftButtonFlag, -2000, -2000, 1, 20, 10},
      {1024, {0, 0, 0, 0}, 1, 0x2, 30, 25, 0, 400, 300},
      {1024, {0, 0, 0, 0}, 0, kLeftButtonFlag, 30, 25, 0, 400, 300},
      // An empty range: the right limit, clamped last, wins.
      {100, {0, 60, 0, 0}, 1, kLeftButtonFlag, -2000, 25, 1, 50, 305},
      {100, {0, 60, 0, 0}, 1, kLeftButtonFlag, 2000, 25, 1, 50, 305},
  };
  for (const Case& c : cases) {
    screen_width = c.screen_width;
    SetMargins(c.margins);
    PlaceCat(400, 300);
    // The hold is written directly so that a case can have the button down while nothing is held.
    dragging = c.dragging;
    hot_spot_x = 10;
    hot_spot_y = 20;
    EXPECT_EQ(CarryCat(c.key_flags, c.x, c.y), c.applied) << "case " << (&c - cases);
    ExpectAt(c.new_x, c.new_y);
  }
}

// The limits changed under the cat (a smaller screen, another monitor): a
// cat outside is put at the nearest place inside, one inside stays.
TEST_F(DragTest, KeepingInsideTheLimitsMovesTheCatTheLeast) {
  struct Case {
    const char* what;
    int32_t x, y;
    int moved;
    int32_t new_x, new_y;
  };
  // An 800 by 600 screen with a 50-pixel frame and no margins lets the corner range over 0..750
  // and 0..550. Each axis is clamped by itself, so a cat past the right limit keeps its y.
  const Case cases[] = {
      {"inside", 300, 200, 0, 300, 200},
      {"on the last place", 750, 550, 0, 750, 550},
      {"past the right", 900, 200, 1, 750, 200},
      {"below and right", 1500, 900, 1, 750, 550},
      {"left of and above the area", -40, -5, 1, 0, 0},
  };
  screen_width = 800;
  screen_height = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceCat(c.x, c.y);
    EXPECT_EQ(KeepInsideLimits(), c.moved);
    ExpectAt(c.new_x, c.new_y);
  }
}

TEST_F(DragTest, ClampingIntoAnAreaWithAnOriginKeepsItsCorner) {
  screen_left = 1280;
  screen_top = 0;
  screen_width = 640;
  screen_height = 480;
  SetMargins({10, 20, 30, 40});
  // The left limit is 1280 + 20 = 1300 and the bottom one 480 - 50 - 30 = 400, so both coordinates
  // are pulled in, from opposite sides.
  int32_t x = 100, y = 900;
  ClampIntoLimits(MovementLimits(), x, y);
  EXPECT_EQ(x, 1300);
  EXPECT_EQ(y, 400);
}

// Pointer positions are relative to the cat, so an overshoot is not remembered. At 200 the cat
// would reach 900 + 190 = 1090 and stops at 974; with the pointer back on the hot spot, at 10, the
// distance is 0; at 7 it is -3, giving 971.
TEST_F(DragTest, PastTheLimitTheCatComesBackOnlyLeftOfTheGrabbedPoint) {
  PlaceCat(900, 300);
  PickUpCat(10, 20);
  CarryCat(kLeftButtonFlag, 200, 20);
  ExpectAt(974, 300);
  CarryCat(kLeftButtonFlag, 10, 20);
  ExpectAt(974, 300);
  CarryCat(kLeftButtonFlag, 7, 20);
  ExpectAt(971, 300);
}

TEST_F(DragTest, LettingGoClearsTheHoldOnlyWhileHeld) {
  EXPECT_EQ(LetGoCat(), 0);
  PickUpCat(20, 30);
  EXPECT_EQ(LetGoCat(), 1);
  EXPECT_EQ(dragging, 0);
  EXPECT_EQ(hot_spot_x, 0);
  EXPECT_EQ(hot_spot_y, 0);
  EXPECT_EQ(LetGoCat(), 0);
}

// Action 2 plays facing `facing` at frame 1 when it is picked up, then let go.
TEST_F(DragTest, DragAndReleaseActions) {
  struct Case {
    int32_t facing;
    int32_t drag_action, release_action;
    int32_t held_action, held_facing, held_frame, mode;
    int32_t final_action, final_facing, final_frame;
  };
  // The mode is 0 without a drag action, 1 when the action is its own drag action and 2 when
  // another action or facing is switched in. Mode 2 starts at frame 0 and clears repeat_count. A
  // negative release turns the saved facing: with facing 1, -4 shows facing 0, and release -3 then
  // ends in 0, from the saved 1.
  const Case cases[] = {
      {0, 0, 3, 1, 0, 1, 0, 1, 0, 1},    // no drag action: release ignored
      {1, 2, 0, 1, 1, 1, 1, 1, 1, 1},    // its own drag action: frame kept
      {1, 2, 3, 1, 1, 1, 1, 2, 1, 0},    // ... then the release action
      {0, -2, 0, 1, 1, 0, 2, 1, 0, 0},   // negatively itself: switched, put back
      {1, -5, 0, 4, 0, 0, 2, 1, 1, 0},   // facing right shows 5 facing left
      {0, 4, -3, 3, 0, 0, 2, 2, 1, 0},   // release turns the grabbed facing
      {1, -4, -3, 3, 0, 0, 2, 2, 0, 0},  //   the restored one, not the held one
      {1, 4, 2, 3, 1, 0, 2, 1, 1, 0},    // release naming the saved action
      {0, 2, -2, 1, 0, 1, 1, 1, 1, 0},   // its own, released negatively: turned
      {0, 2, 2, 1, 0, 1, 1, 1, 0, 1},    // its own, released as itself: frame kept
  };
  for (const Case& c : cases) {
    ActionAt(2).drag_action = c.drag_action;
    ActionAt(2).release_action = c.release_action;
    SetImages(2, {1, 2, 3});
    Play(1, 1, c.facing);
    context_.repeat_count = 7;
    SetHistory({{1, static_cast<uint8_t>(c.facing)}});
    const int32_t image = current_image;
    PickUpCat(20, 20);
    EXPECT_EQ(context_.current_action, c.held_action) << "case " << (&c - cases);
    EXPECT_EQ(context_.mirrored, c.held_facing) << "case " << (&c - cases);
    EXPECT_EQ(context_.frame_index, c.held_frame) << "case " << (&c - cases);
    EXPECT_EQ(context_.drag_mode, c.mode) << "case " << (&c - cases);
    EXPECT_EQ(context_.repeat_count, c.mode == 2 ? 0 : 7) << "case " << (&c - cases);
    EXPECT_EQ(context_.drag_saved_action, 1);
    EXPECT_EQ(context_.drag_saved_mirrored, c.facing);
    // Picking up leaves the image on show as it was; only the action state has changed by now.
    EXPECT_EQ(current_image, image);
    LetGoCat();
    EXPECT_EQ(context_.current_action, c.final_action) << "case " << (&c - cases);
    EXPECT_EQ(context_.mirrored, c.final_facing) << "case " << (&c - cases);
    EXPECT_EQ(context_.frame_index, c.final_frame) << "case " << (&c - cases);
    EXPECT_EQ(context_.drag_mode, 0);
    // Neither the drag action nor the release action is entered in the history, so dragging does
    // not influence later choices.
    EXPECT_EQ(context_.history_action[0], 1);
    EXPECT_EQ(context_.history_action[1], -1);
  }
}

TEST_F(DragTest, HeldFramesLoopOnlyWithADragAnimation) {
  SetImages(2, {4, 5, -6});
  Play(1, 1, 0);
  UpdateCurrentImage();
  ActionAt(2).drag_action = 0;
  PickUpCat(0, 0);
  AdvanceDragFrame();
  EXPECT_EQ(context_.frame_index, 1);
  EXPECT_EQ(current_image, 4);
  LetGoCat();

  // As its own drag action the animation continues from frame 1, through 2 and back to 0. Image -6
  // shows cell 5 mirrored, and the steps of the action are not applied.
  ActionAt(2).drag_action = 2;
  PickUpCat(0, 0);
  struct Expected {
    int32_t frame, image, mirrored;
  };
  for (const Expected e : {Expected{2, 5, 1}, Expected{0, 3, 0}, Expected{1, 4, 0}}) {
    AdvanceDragFrame();
    EXPECT_EQ(context_.frame_index, e.frame);
    EXPECT_EQ(current_image, e.image);
    EXPECT_EQ(current_mirrored, e.mirrored);
  }
  ExpectAt(400, 300);
}

// The second press saves what is playing at that moment, the drag action 3 with index 2, and not
// the action from before the first press. It then follows action 3's own drag action, -4, which
// turns the facing.
TEST_F(DragTest, APressWhileHeldStartsAfresh) {
  ActionAt(2).drag_action = 3;
  ActionAt(3).drag_action = -4;
  Play(1, 0, 0);
  PickUpCat(5, 6);
  PickUpCat(7, 8);
  EXPECT_EQ(hot_spot_x, 7);
  EXPECT_EQ(hot_spot_y, 8);
  EXPECT_EQ(context_.drag_saved_action, 2);
  EXPECT_EQ(context_.current_action, 3);
  EXPECT_EQ(context_.mirrored, 1);
}

// Letting go restores action 2 at frame 0 although it was grabbed at frame 2. The tick advances
// before it shows, so the next image is number 2, cell 1.
TEST_F(DragTest, AfterTheReleaseTheNextTickShowsTheSecondImage) {
  SetImages(2, {1, 2, 3});
  SetImages(3, {4, 5, 6});
  ActionAt(2).drag_action = 3;
  Play(1, 2, 0);
  PickUpCat(0, 0);
  LetGoCat();
  TickStep();
  EXPECT_EQ(context_.current_action, 1);
  EXPECT_EQ(context_.frame_index, 1);
  EXPECT_EQ(current_image, 1);
}

}  // namespace
