/*
 * Checks what one tick does: try the next frame's move, apply it if allowed, otherwise choose
 * another action, record the choice and update the image. TestMove and CheckRoom judge a single
 * candidate against MovementLimits, and TickStep uses such judgements in a strict pass and then a
 * relaxed one. The tests prepare context_ and the shared globals, often fix the random state, and
 * read position, frame, image and history afterwards. Functions and results count actions from 0,
 * while lists and fixture setters count from 1.
 */
#include "engine/tick_step.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random_source.h"
#include "base/shared_state.h"
#include "engine_fixture.h"

namespace {

// With these margins the cat's corner stays within x 20..934 and y 10..688.
constexpr Margins kMargins = {10, 20, 30, 40};

class TickStepTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base must run first, because it restores the default settings and would overwrite the
    // margins.
    EngineTest::SetUp();
    SetMargins(kMargins);
  }
  void SetSteps(int number, int32_t step_x, int32_t step_y) {
    ActionAt(number).step_x = step_x;
    ActionAt(number).step_y = step_y;
  }
  void ExpectAt(int32_t x, int32_t y) {
    EXPECT_EQ(context_.x, x);
    EXPECT_EQ(context_.y, y);
    EXPECT_EQ(window_x, x);
    EXPECT_EQ(window_y, y);
  }
};

TEST_F(TickStepTest, LimitsComeFromScreenFrameAndMargins) {
  const Limits limits = MovementLimits();
  // The limits bound the cat's top-left corner, so the frame size is taken off on the right and at
  // the bottom.
  EXPECT_EQ(limits.left, 20);
  EXPECT_EQ(limits.right, 1024 - 50 - 40);
  EXPECT_EQ(limits.top, 10);
  EXPECT_EQ(limits.bottom, 768 - 50 - 30);
}

// A home work area away from the screen's corner: a monitor right of the
// primary, below a 25-pixel panel.
TEST_F(TickStepTest, LimitsStartAtTheWorkAreasCorner) {
  screen_left = 1280;
  screen_top = 25;
  screen_width = 640;
  screen_height = 455;
  const Limits limits = MovementLimits();
  EXPECT_EQ(limits.left, 1280 + 20);
  EXPECT_EQ(limits.right, 1280 + 640 - 50 - 40);
  EXPECT_EQ(limits.top, 25 + 10);
  EXPECT_EQ(limits.bottom, 25 + 455 - 50 - 30);
}

TEST_F(TickStepTest, TestMoveShortensOrReportsSteps) {
  struct Case {
    int32_t x, y, step_x, step_y, facing, strict;
    bool x_bound, y_bound;
    MoveResult result;
    int32_t dy, dx;
  };
  // The corner at 23 with step -5 would reach 18, so the step is shortened to -3 and ends on 20.
  // With a bound list, or in strict mode, the contact is reported instead with both steps 0.
  // Facing 1 turns the x step but not the y step. When both axes touch and both lists exist, y
  // wins. A limit counts as inside, so 25 - 5 = 20 is free.
  const Case cases[] = {
      {23, 300, -5, 0, 0, 0, false, false, Free, 0, -3},
      {23, 300, -5, 0, 0, 0, true, false, XBound, 0, 0},
      {23, 300, -5, 0, 0, 1, false, false, XBound, 0, 0},
      {23, 300, -5, 0, 1, 1, true, false, Free, 0, 5},
      {25, 300, -5, 0, 0, 1, true, false, Free, 0, -5},  // lands on the limit
      {931, 300, 5, 0, 0, 0, false, false, Free, 0, 3},
      {931, 300, -5, 0, 1, 0, true, false, XBound, 0, 0},
      {10, 300, -5, 0, 0, 0, false, false, Free, 0, 10},  // beyond: back inside
      {23, 13, -5, -5, 0, 0, true, true, YBound, 0, 0},
      {23, 13, -5, -5, 0, 0, true, false, XBound, 0, 0},
      {23, 13, -5, -5, 0, 0, false, true, YBound, 0, 0},
      {23, 13, -5, -5, 0, 0, false, false, Free, -3, -3},
      {400, 685, 0, 5, 0, 0, false, false, Free, 3, 0},
      {400, 685, 0, 5, 1, 1, false, false, YBound, 0, 0},
      {400, 683, 0, 5, 0, 1, false, true, Free, 5, 0},
      {0, 0, 0, 0, 0, 1, true, true, Free, 0, 0},  // no step is not tested
  };
  SetImages(2, {1, 2});
  for (const Case& c : cases) {
    SetSteps(2, c.step_x, c.step_y);
    // Bound lists survive from one case to the next, so both are emptied before the wanted ones
    // are set.
    SetList(2, ListKind::XBound, {});
    SetList(2, ListKind::YBound, {});
    if (c.x_bound) SetList(2, ListKind::XBound, {Entry(1000, 3)});
    if (c.y_bound) SetList(2, ListKind::YBound, {Entry(1000, 3)});
    PlaceCat(c.x, c.y);
    const MoveTest move = TestMove(1, 1, c.facing, c.strict);
    EXPECT_EQ(move.result, c.result) << "case " << (&c - cases);
    EXPECT_EQ(move.dy, c.dy) << "case " << (&c - cases);
    EXPECT_EQ(move.dx, c.dx) << "case " << (&c - cases);
  }
  // Action 2 has images at frames 0 and 1 only, so frame 2 is reported as the end, whatever the
  // position.
  EXPECT_EQ(TestMove(1, 2, 0, 0).result, EndOfFrames);
}

TEST_F(TickStepTest, CheckRoomTestsClearanceOnEachAxis) {
  struct Case {
    int32_t x, y, room_x, room_y, facing;
    int expected;
  };
  // The room must fit between the corner and the limit: 120 - 100 = 20 fits and 120 - 101 = 19
  // does not. Facing 1 turns room_x, so 101 then points left, but leaves room_y alone. An axis
  // with room 0 is not tested, so even a cat outside the limits passes the last case.
  const Case cases[] = {
      {120, 300, -100, 0, 0, 1}, {120, 300, -101, 0, 0, 0}, {120, 300, 101, 0, 1, 0},
      {833, 300, 101, 0, 0, 1},  {834, 300, 101, 0, 0, 0},  {834, 300, -101, 0, 1, 0},
      {400, 30, 0, -20, 1, 1},   {400, 30, 0, -21, 0, 0},   {400, 600, 0, 89, 0, 0},
      {400, 600, 0, 88, 1, 1},   {0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    ActionAt(2).room_x = c.room_x;
    ActionAt(2).room_y = c.room_y;
    PlaceCat(c.x, c.y);
    EXPECT_EQ(CheckRoom(1, c.facing), c.expected) << "case " << (&c - cases);
  }
}

// Action 2 walks left 5 pixels a tick, 3 pixels right of the left limit.
TEST_F(TickStepTest, WalkingIntoTheLeftLimit) {
  struct Case {
    int32_t facing;
    bool x_bound;
    std::vector<int32_t> x_after_ticks;
    int32_t action_after;  // 0-based
  };
  // Without a bound list the cat keeps walking in place at 20. Facing 1 turns the step to the
  // right. With a list the contact at once brings in action 3, which has no step, so the cat stays
  // at 23 and the step of -5 is not applied at all.
  const Case cases[] = {
      {0, false, {20, 20, 20}, 1},
      {1, false, {28, 33, 38}, 1},
      {0, true, {23, 23, 23}, 2},
  };
  for (const Case& c : cases) {
    // Five images are more than three ticks use up, so the action cannot end by itself and hide
    // the effect of the limit.
    SetImages(2, {1, 2, 3, 4, 5});
    SetSteps(2, -5, 0);
    SetList(2, ListKind::XBound, {});
    if (c.x_bound) SetList(2, ListKind::XBound, {Entry(1000, 3)});
    SetImages(3, {9, 9, 9, 9});
    Play(1, 0, c.facing);
    PlaceCat(23, 300);
    for (int32_t x : c.x_after_ticks) {
      TickStep();
      ExpectAt(x, 300);
    }
    EXPECT_EQ(context_.current_action, c.action_after);
  }
}

TEST_F(TickStepTest, BoundListFollowsTheAxesMet) {
  struct Case {
    bool x_bound, y_bound;
    int32_t chosen;  // 0-based
  };
  // From (23, 13) the step crosses both limits. The y list is preferred, the x list serves when it
  // is the only one, and with neither the step is shortened and action 2 goes on.
  const Case cases[] = {{true, true, 3}, {true, false, 2}, {false, true, 3}, {false, false, 1}};
  for (const Case& c : cases) {
    SetImages(2, {1, 2});
    SetSteps(2, -5, -5);
    SetList(2, ListKind::XBound, {});
    SetList(2, ListKind::YBound, {});
    if (c.x_bound) SetList(2, ListKind::XBound, {Entry(1000, 3)});
    if (c.y_bound) SetList(2, ListKind::YBound, {Entry(1000, 4)});
    Play(1, 0, 0);
    PlaceCat(23, 13);
    TickStep();
    EXPECT_EQ(context_.current_action, c.chosen) << "case " << (&c - cases);
  }
}

TEST_F(TickStepTest, AnActionOfNImagesLastsNTicks) {
  SetImages(2, {3, 4, -5});
  SetSteps(2, -5, 2);
  SetList(1, ListKind::Next, {Entry(1000, 2)});
  SetList(2, ListKind::Next, {Entry(1000, 1)});
  SetImages(1, {7});
  Play(0, 0, 1);
  PlaceCat(400, 300);
  struct Expected {
    int32_t action, frame, x, y, image, mirrored;
  };
  // Action 1 has one image and is already at its end, so the first tick chooses action 2, shows
  // its first image and takes its first step together. Facing 1 turns step -5 into +5, and image
  // -5 turned once more is shown unmirrored, as cell 4.
  const Expected ticks[] = {
      {1, 0, 405, 302, 2, 1}, {1, 1, 410, 304, 3, 1}, {1, 2, 415, 306, 4, 0},
      {0, 0, 415, 306, 6, 1}, {1, 0, 420, 308, 2, 1},
  };
  for (const Expected& e : ticks) {
    TickStep();
    EXPECT_EQ(context_.current_action, e.action) << "tick " << (&e - ticks);
    EXPECT_EQ(context_.frame_index, e.frame) << "tick " << (&e - ticks);
    ExpectAt(e.x, e.y);
    EXPECT_EQ(current_image, e.image) << "tick " << (&e - ticks);
    EXPECT_EQ(current_mirrored, e.mirrored) << "tick " << (&e - ticks);
  }
}

// Action 1 has played its only image; its next list holds the candidates.
TEST_F(TickStepTest, StrictPassRefusesAnyContactAndRelaxedPassShortens) {
  SetSteps(2, -5, 0);  // would cross the left limit, no bound list
  SetSteps(3, 0, 0);
  SetSteps(4, -5, 0);  // the same with a bound list: never in the relaxed pass
  SetList(4, ListKind::XBound, {Entry(1000, 1)});
  struct Case {
    std::vector<ActionChoice> list;
    int32_t chosen;
    int32_t x;
  };
  // Alone, action 2 is refused by the strict pass and then shortened to reach 20. Beside action 3,
  // which stays put, it loses for each draw, as the strict pass finds 3. Actions 4 and 2 both fail
  // the strict pass, and the relaxed pass takes only 2, because 4 still reports its bound.
  const Case cases[] = {
      {{Entry(1000, 2)}, 1, 20},
      {{Entry(500, 2), Entry(500, 3)}, 2, 23},
      {{Entry(500, 4), Entry(500, 2)}, 1, 20},
  };
  for (const Case& c : cases) {
    // The lowest, a middle and the highest draw begin with different entries, so the outcome
    // cannot depend on which candidate came up first.
    for (int32_t r : {0, 16384, 32767}) {
      SetList(1, ListKind::Next, c.list);
      Play(0, 0, 0);
      PlaceCat(23, 300);
      SetNextDraw(r);
      TickStep();
      EXPECT_EQ(context_.current_action, c.chosen) << "case " << (&c - cases) << " r " << r;
      ExpectAt(c.x, 300);
    }
  }
}

// The cat stands 30 pixels inside the top-left corner of the limits.
TEST_F(TickStepTest, CandidatesWithoutRoomAreTakenOnlyInTheRelaxedPass) {
  struct Case {
    int32_t room_x, room_y;
    uint8_t flip;
  };
  // From (50, 40) there are 30 pixels to the left and upwards, so 31 fails; the flip turns room 31
  // to the left but does not change an upward room. To the right, 50 + 885 = 935 is one past the
  // limit 934.
  const Case cases[] = {{-31, 0, 0}, {31, 0, 1}, {0, -31, 0}, {0, -31, 1}, {885, 0, 0}};
  for (const Case& c : cases) {
    ActionAt(2).room_x = c.room_x;
    ActionAt(2).room_y = c.room_y;
    for (int32_t r : {0, 16384, 32767}) {
      SetList(1, ListKind::Next, {Entry(900, 2, c.flip), Entry(100, 3)});
      Play(0, 0, 0);
      PlaceCat(50, 40);
      SetNextDraw(r);
      TickStep();
      EXPECT_EQ(context_.current_action, 2) << "case " << (&c - cases) << " r " << r;
    }
    // The cat has not moved, since action 3 has no step. With no other candidate, the relaxed pass
    // accepts action 2 despite the missing room.
    SetList(1, ListKind::Next, {Entry(1000, 2, c.flip)});
    Play(0, 0, 0);
    TickStep();
    EXPECT_EQ(context_.current_action, 1) << "case " << (&c - cases);
  }
}

// History (A,0), (X,0), (A,0): choosing X again repeats A, X.
TEST_F(TickStepTest, CycleRedrawsAtMostTenTimesAndNeverForOneEntry) {
  struct Case {
    std::vector<ActionChoice> list;
    bool cycle;
    int draws;
  };
  // A single entry is accepted without a redraw even if it closes a cycle. With two entries that
  // both lead to X, the first draw and ten redraws make 11, after which the cycle is accepted. The
  // changed facing of the oldest entry breaks the cycle, so one draw is enough.
  const Case cases[] = {
      {{Entry(1000, 2)}, true, 1},
      {{Entry(500, 2), Entry(500, 2)}, true, 11},
      {{Entry(500, 2), Entry(500, 2)}, false, 1},
  };
  for (const Case& c : cases) {
    SetList(1, ListKind::Next, c.list);
    SetHistory({{0, 0}, {1, 0}, {0, c.cycle ? uint8_t{0} : uint8_t{1}}});
    Play(0, 0, 0);
    random_state = 777;
    TickStep();
    EXPECT_EQ(context_.current_action, 1);
    // The draws are counted by comparing states: the generator must stand exactly that many steps
    // after 777.
    EXPECT_EQ(random_state, StateAfterDraws(777, c.draws)) << "case " << (&c - cases);
  }
}

TEST_F(TickStepTest, RepeatCountGrowsOnlyForTheSameActionAndFacing) {
  struct Case {
    ActionChoice entry;
    int32_t repeat_count;
  };
  // Turning round counts as a new choice, so the flipped repeat resets the count to 0 just as
  // another action does. As the cat faced 0, the recorded facing equals the entry's flip.
  for (const Case c :
       {Case{Entry(1000, 1), 5}, Case{Entry(1000, 1, 1), 0}, Case{Entry(1000, 2), 0}}) {
    SetList(1, ListKind::Next, {c.entry});
    Play(0, 0, 0);
    context_.repeat_count = 4;
    TickStep();
    EXPECT_EQ(context_.repeat_count, c.repeat_count);
    EXPECT_EQ(context_.history_action[0], c.entry.action - 1);
    EXPECT_EQ(context_.history_mirrored[0], c.entry.flip);
  }
}

TEST_F(TickStepTest, TheFirstChoiceLeavesTheHistoryAfter31Choices) {
  SetList(1, ListKind::Next, {Entry(1000, 2)});
  SetList(2, ListKind::Next, {Entry(1000, 3, 1)});
  SetList(3, ListKind::Next, {Entry(1000, 3)});
  // With one image per action, each tick is one choice. The first choice, action 2, is pushed to
  // the last slot, 29, by the 30th choice and drops out with the 31st.
  for (int choice = 1; choice <= 31; ++choice) {
    TickStep();
    if (choice == 30) {
      EXPECT_EQ(context_.history_action[29], 1);
      EXPECT_EQ(context_.history_mirrored[29], 0);
      EXPECT_EQ(context_.history_action[28], 2);
      EXPECT_EQ(context_.history_mirrored[28], 1);
    }
  }
  for (int j = 0; j < kHistoryLength; ++j) {
    EXPECT_EQ(context_.history_action[j], 2) << "entry " << j;
    EXPECT_EQ(context_.history_mirrored[j], 1) << "entry " << j;
  }
  // The second choice, a change to action 3, sets the count to 0, and the 29 choices after it each
  // add one.
  EXPECT_EQ(context_.repeat_count, 29);
}

TEST_F(TickStepTest, ImageOnShowCombinesImageSignAndFacing) {
  struct Case {
    int16_t image;
    int32_t mirrored;
    int32_t cell;
    int32_t shown_mirrored;
  };
  // The cell is the image number without its sign, less 1. A negative number mirrors the picture
  // and facing 1 mirrors it again, so both together show it unmirrored.
  const Case cases[] = {
      {7, 0, 6, 0}, {7, 1, 6, 1}, {-7, 0, 6, 1}, {-7, 1, 6, 0}, {-170, 0, 169, 1}};
  for (const Case& c : cases) {
    SetImages(2, {1, c.image});
    Play(1, 1, c.mirrored);
    UpdateCurrentImage();
    EXPECT_EQ(current_image, c.cell);
    EXPECT_EQ(current_mirrored, c.shown_mirrored) << "image " << c.image;
  }
}

// At scale 2 the frame is 100 pixels and the script's 50-pixel units count
// twice on screen: the limits (corner within x 20..884) are met twice as
// soon, and a step shortened at a limit still ends exactly on it.
TEST_F(TickStepTest, AtScaleTwoStepsAndRoomsCountTwice) {
  display_scale = 2;
  frame_width = frame_height = 100;
  SetImages(2, {1, 2});
  SetSteps(2, -5, 3);
  PlaceCat(400, 300);
  MoveTest move = TestMove(1, 1, 0, 0);
  EXPECT_EQ(move.result, Free);
  EXPECT_EQ(move.dx, -10);
  EXPECT_EQ(move.dy, 6);
  EXPECT_EQ(TestMove(1, 1, 1, 0).dx, 10);
  PlaceCat(27, 300);
  // The doubled step of -10 from 27 would reach 17; it is shortened to -7 screen pixels, which
  // need not be a multiple of the scale.
  EXPECT_EQ(TestMove(1, 1, 0, 0).dx, -7);
  EXPECT_EQ(TestMove(1, 1, 0, 1).result, XBound);
  ActionAt(2).room_x = -100;
  ActionAt(2).room_y = 0;
  // Room 100 counts as 200 pixels: 220 - 200 = 20 just fits, and 219 misses by one.
  PlaceCat(220, 300);
  EXPECT_EQ(CheckRoom(1, 0), 1);
  PlaceCat(219, 300);
  EXPECT_EQ(CheckRoom(1, 0), 0);
  ActionAt(2).room_x = 0;
  ActionAt(2).room_y = 30;
  // The bottom limit is 768 - 100 - 30 = 638 and room 30 needs 60 pixels, so 578 is the last y
  // that fits.
  PlaceCat(400, 578);
  EXPECT_EQ(CheckRoom(1, 0), 1);
  PlaceCat(400, 579);
  EXPECT_EQ(CheckRoom(1, 0), 0);
  // The scale and frame size are globals that outlive the test. EXPECT lets the test run on after
  // a mismatch, so they are put back even then.
  display_scale = 1;
  frame_width = frame_height = 50;
}

}  // namespace
