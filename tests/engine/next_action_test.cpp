/*
 * Checks how the next action is chosen: which list supplies the candidates, how repeats and
 * dislikes lower their weights, how one random draw selects among them, and how a repeated stretch
 * of choices is recognised. Tests fill the lists and the history, fix the draw through PickWith
 * and then read the weights that PickNextAction left in the context. List entries and dislike
 * rules use 1-based action numbers, while the current action, the history and the picks are
 * 0-based, hence the many "- 1" terms.
 */
#include "engine/next_action.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "base/random_source.h"
#include "engine_fixture.h"

namespace {

// Action numbers of the model, 1-based as in the lists.
constexpr int16_t kA = 1, kB = 2, kC = 3, kD = 4, kE = 5, kF = 6, kG = 7;

class NextActionTest : public EngineTest {
 protected:
  // The span refers to the list itself, so a test can set excluded through it; it is valid until
  // SetList replaces that list.
  std::span<ActionChoice> Next(int number) {
    return {ActionAt(number).next, static_cast<size_t>(ActionAt(number).next_count)};
  }
  // Copies as many weights as the next list has entries; the buffer may be longer, and the rest
  // does not belong to this list.
  std::vector<int32_t> Weights(int number) {
    return {context_.weights, context_.weights + ActionAt(number).next_count};
  }
  // Draws from the next list of the current action with r as the draw.
  NextActionPick PickWith(int32_t r) {
    SetNextDraw(r);
    return PickNextAction(Next(context_.current_action + 1));
  }
};

TEST_F(NextActionTest, SelectsTheBoundListWhenPresentElseNext) {
  SetList(kA, ListKind::XBound, {Entry(1000, kB)});
  SetList(kA, ListKind::YBound, {Entry(500, kC), Entry(500, kD)});
  // The cases keep raw list pointers, so they are taken only after the SetList calls that could
  // move the storage.
  Action& a = ActionAt(kA);
  Action& b = ActionAt(kB);
  struct Case {
    int number;
    MoveResult result;
    ActionChoice* list;
    int32_t count;
  };
  // Only a bound result looks at a bound list, and B, which has none, falls back to its next list
  // for both.
  const Case cases[] = {
      {kA, EndOfFrames, a.next, a.next_count},
      {kA, XBound, a.x_bound, 1},
      {kA, YBound, a.y_bound, 2},
      {kA, Free, a.next, a.next_count},
      {kB, XBound, b.next, b.next_count},
      {kB, YBound, b.next, b.next_count},
  };
  for (const Case& c : cases) {
    const std::span<ActionChoice> list = SelectCandidateList(c.result, c.number - 1);
    EXPECT_EQ(list.data(), c.list) << "action " << c.number << " result " << c.result;
    EXPECT_EQ(list.size(), static_cast<size_t>(c.count));
  }
}

TEST_F(NextActionTest, RepeatDecayLowersOnlyTheSameFacingRepeat) {
  SetList(kA, ListKind::Next, {Entry(50, kA), Entry(50, kA, 1), Entry(900, kB)});
  ActionAt(kA).same_ratio = 10;
  Play(kA - 1, 0, 0);
  struct Case {
    int32_t repeat_count;
    int32_t first_weight;
  };
  // Each repeat takes same_ratio off the weight: 50 - 3 × 10 = 20. The result never drops below 1,
  // so at 5 repeats, where it would be 0, the entry can still be drawn. The flipped entry for the
  // same action keeps its 50.
  for (const Case c : {Case{0, 50}, Case{3, 20}, Case{4, 10}, Case{5, 1}, Case{6, 1}}) {
    context_.repeat_count = c.repeat_count;
    PickWith(0);
    EXPECT_EQ(Weights(kA), (std::vector<int32_t>{c.first_weight, 50, 900}))
        << "repeat_count " << c.repeat_count;
  }
}

TEST_F(NextActionTest, RepeatDecayDoesNotOverflowOnLongRuns) {
  SetList(kA, ListKind::Next, {Entry(500, kA), Entry(500, kB)});
  Play(kA - 1, 0, 0);
  struct Case {
    int32_t same_ratio;
    int32_t repeat_count;
  };
  // Both products pass 32 bits; the first would wrap to a negative value.
  for (const Case c : {Case{2, 1 << 30}, Case{1000, INT32_MAX}}) {
    ActionAt(kA).same_ratio = c.same_ratio;
    context_.repeat_count = c.repeat_count;
    PickWith(0);
    EXPECT_EQ(Weights(kA), (std::vector<int32_t>{1, 500}));
  }
}

// B is playing; C, chosen before it, dislikes D.
TEST_F(NextActionTest, DislikeWeakensWithDistanceAndMatchesFacing) {
  SetList(kB, ListKind::Next, {Entry(80, kD), Entry(80, kD, 1)});
  Play(kB - 1, 0, 0);
  struct Case {
    int distance;
    uint8_t flip_mode;
    int32_t same_facing_weight;
    int32_t other_facing_weight;
  };
  // A rule that bears scales the weight by distance / level: 80 × 3 / 20 = 12. From distance 20 on
  // it does nothing; at 29 the formula would give 116, but a weight is never raised. Flip mode 0
  // asks for the facing of the rule's owner, 1 for the other one and 2 for either.
  const Case cases[] = {
      {1, 0, 4, 80},   {1, 1, 80, 4},   {1, 2, 4, 4},    {3, 0, 12, 80},
      {19, 0, 76, 80}, {20, 0, 80, 80}, {29, 2, 80, 80},
  };
  for (const Case& c : cases) {
    SetDislikes(kC, {Dislike(kD, c.flip_mode, 20)});
    SetHistory({{kB - 1, 0}});
    // The slots between are filled with E, which has no rules of its own, so C's rule alone can
    // change the weights.
    for (int j = 1; j < c.distance; ++j) SetHistoryEntry(j, {kE - 1, 0});
    SetHistoryEntry(c.distance, {kC - 1, 0});
    PickWith(0);
    EXPECT_EQ(Weights(kB), (std::vector<int32_t>{c.same_facing_weight, c.other_facing_weight}))
        << "distance " << c.distance << " flip_mode " << int{c.flip_mode};
  }
}

TEST_F(NextActionTest, DislikeIsMeasuredAgainstTheFacingTheOwnerWasChosenWith) {
  SetList(kB, ListKind::Next, {Entry(80, kD), Entry(80, kD, 1)});
  SetDislikes(kC, {Dislike(kD, 0, 20)});
  // B now faces 1, but C was chosen facing 0. The unflipped D would face 1 and escapes; the
  // flipped D would face 0, as C did, and drops to 80 × 1 / 20 = 4.
  Play(kB - 1, 0, 1);
  SetHistory({{kB - 1, 1}, {kC - 1, 0}});
  PickWith(0);
  EXPECT_EQ(Weights(kB), (std::vector<int32_t>{80, 4}));
}

TEST_F(NextActionTest, TheSmallestBearingDampingWins) {
  SetList(kB, ListKind::Next, {Entry(100, kD)});
  SetDislikes(kC, {Dislike(kD, 2, 10), Dislike(kD, 2, 50)});
  SetDislikes(kE, {Dislike(kD, 2, 20)});
  Play(kB - 1, 0, 0);
  // Several rules bear on D at once. The smallest result is kept and the factors are not
  // multiplied together, which would give less than 5.
  SetHistory({{kB - 1, 0}, {kE - 1, 0}, {kF - 1, 0}, {kG - 1, 0}, {kC - 1, 0}});
  PickWith(0);
  // C at 4: 40 and 8; E at 1: 5.
  EXPECT_EQ(Weights(kB), (std::vector<int32_t>{5}));
}

// E dislikes F only right after G.
TEST_F(NextActionTest, AfterActionNeedsTheEntryJustOlderWithItsFacing) {
  SetList(kB, ListKind::Next, {Entry(100, kF)});
  Play(kB - 1, 0, 0);
  struct Case {
    int distance;  // of E
    int16_t before;
    uint8_t before_facing;
    uint8_t after_flip_mode;
    int32_t weight;
  };
  // E at distance 2 gives 2 × 100 / 20 = 10 when the condition holds. The entry at distance 3 must
  // be G, with a facing judged against E's own: mode 0 the same, 1 the other, 2 either. An empty
  // slot does not match, not even in mode 2.
  const Case cases[] = {
      {2, kG, 0, 0, 10}, {2, kG, 1, 0, 100}, {2, kG, 1, 1, 10}, {2, kG, 0, 1, 100},
      {2, kG, 1, 2, 10}, {2, kC, 0, 2, 100}, {2, 0, 2, 2, 100}, {29, 0, 2, 2, 100},
  };
  for (const Case& c : cases) {
    SetDislikes(kE, {Dislike(kF, 0, 20, kG, c.after_flip_mode)});
    SetHistory({{kB - 1, 0}});
    for (int j = 1; j < c.distance; ++j) SetHistoryEntry(j, {kD - 1, 0});
    SetHistoryEntry(c.distance, {kE - 1, 0});
    // At the last slot there is no older entry to write, and writing one would pass the end of the
    // history.
    if (c.distance + 1 < kHistoryLength)
      SetHistoryEntry(c.distance + 1, {c.before - 1, c.before_facing});
    PickWith(0);
    EXPECT_EQ(Weights(kB), (std::vector<int32_t>{c.weight}))
        << "E at " << c.distance << " after " << c.before << " facing " << int{c.before_facing}
        << " mode " << int{c.after_flip_mode};
  }
}

TEST_F(NextActionTest, AfterActionAtTheOldestEntryNeverBears) {
  SetList(kB, ListKind::Next, {Entry(100, kF)});
  Play(kB - 1, 0, 0);
  SetHistory({{kB - 1, 0}});
  for (int j = 1; j < kHistoryLength - 1; ++j) SetHistoryEntry(j, {kD - 1, 0});
  SetHistoryEntry(kHistoryLength - 1, {kE - 1, 0});
  // Level 40 is above the greatest distance, 29, so the rule without a condition does bear here.
  // That shows the second result comes from the missing older entry and not from the distance.
  SetDislikes(kE, {Dislike(kF, 2, 40)});
  PickWith(0);
  EXPECT_EQ(Weights(kB), (std::vector<int32_t>{72}));  // 29 × 100 / 40
  // D stands at the next newer slot, which must not be taken for the entry before E.
  SetDislikes(kE, {Dislike(kF, 2, 40, kD, 2)});
  PickWith(0);
  EXPECT_EQ(Weights(kB), (std::vector<int32_t>{100}));
}

TEST_F(NextActionTest, RulesOfTheNewestEntryBringTheWeightToOne) {
  SetList(kA, ListKind::Next, {Entry(500, kA), Entry(300, kA, 1), Entry(200, kB)});
  // At distance 0 the scaled weight is 0 and is raised to 1, so a disliked candidate stays
  // possible.
  SetDislikes(kA, {Dislike(kA, 2, 20), Dislike(kB, 0, 1)});
  Play(kA - 1, 0, 0);
  SetHistory({{kA - 1, 0}});
  PickWith(0);
  // The plain repeat ignores dislikes; the flipped one is not a repeat.
  EXPECT_EQ(Weights(kA), (std::vector<int32_t>{500, 1, 1}));
}

TEST_F(NextActionTest, LevelOneBearsOnlyAtDistanceZero) {
  SetList(kB, ListKind::Next, {Entry(200, kC)});
  SetDislikes(kA, {Dislike(kC, 2, 1)});
  Play(kB - 1, 0, 0);
  // At distance 1 the level is already reached, 200 × 1 / 1 = 200; only distance 0 would weaken
  // it.
  SetHistory({{kB - 1, 0}, {kA - 1, 0}});
  PickWith(0);
  EXPECT_EQ(Weights(kB), (std::vector<int32_t>{200}));
}

TEST_F(NextActionTest, EmptyHistoryDislikesNothing) {
  SetList(kB, ListKind::Next, {Entry(200, kC), Entry(800, kD, 1)});
  SetDislikes(kA, {Dislike(kC, 2, 20), Dislike(kD, 2, 20)});
  Play(kB - 1, 0, 0);
  // SetUp left each history slot at action -1, which owns no rules, so both weights stay whole.
  PickWith(0);
  EXPECT_EQ(Weights(kB), (std::vector<int32_t>{200, 800}));
}

// The worked draw: weights 20, 100, 1 and target = r × 121 / 32768.
TEST_F(NextActionTest, DrawChoosesByRunningSumAtExactBoundaries) {
  SetList(kA, ListKind::Next, {Entry(20, kB), Entry(100, kC, 1), Entry(1, kD)});
  Play(kA - 1, 0, 0);
  struct Case {
    int32_t r;
    int32_t index;
  };
  // The pick is the first entry whose running sum, 20, 120 or 121, exceeds the target. Draw 5416
  // gives target 19 and 5417 gives 20; 32497 gives 119 and 32498 gives 120, so each pair lies on
  // both sides of a boundary.
  const Case cases[] = {{0, 0},     {5416, 0},  {5417, 1}, {16384, 1},
                        {32497, 1}, {32498, 2}, {32767, 2}};
  for (const Case& c : cases) {
    const NextActionPick pick = PickWith(c.r);
    EXPECT_EQ(pick.index, c.index) << "r " << c.r;
    EXPECT_EQ(pick.action, Next(kA)[static_cast<size_t>(c.index)].action - 1);
  }
  EXPECT_EQ(Weights(kA), (std::vector<int32_t>{20, 100, 1}));
}

TEST_F(NextActionTest, DrawIsExactWhenTheTotalPasses16Bits) {
  SetList(kA, ListKind::Next, {Entry(30000, kB), Entry(30000, kC), Entry(30000, kD)});
  Play(kA - 1, 0, 0);
  struct Case {
    int32_t r;
    int32_t index;
  };
  // The total is 90000, and 32767 × 90000 is beyond a signed 32-bit integer, so the product needs
  // a wider type. The boundaries lie at 10922.67 and 21845.33.
  for (const Case c :
       {Case{10922, 0}, Case{10923, 1}, Case{21845, 1}, Case{21846, 2}, Case{32767, 2}}) {
    EXPECT_EQ(PickWith(c.r).index, c.index) << "r " << c.r;
  }
}

TEST_F(NextActionTest, ResultingFacingFollowsFlip) {
  SetList(kA, ListKind::Next, {Entry(500, kB), Entry(500, kB, 1)});
  struct Case {
    int32_t mirrored;
    int32_t r;
    int32_t facing;
  };
  // Draw 0 takes the first entry and 32767 the second. The flip is relative to the current facing,
  // so flipping from 1 gives 0.
  for (const Case c : {Case{0, 0, 0}, Case{0, 32767, 1}, Case{1, 0, 1}, Case{1, 32767, 0}}) {
    Play(kA - 1, 0, c.mirrored);
    EXPECT_EQ(PickWith(c.r).facing, c.facing);
  }
}

TEST_F(NextActionTest, ExcludedEntriesAreSkippedAndOthersKeepTheirWeights) {
  SetList(kA, ListKind::Next, {Entry(500, kB), Entry(300, kC), Entry(200, kD)});
  Next(kA)[0].excluded = 1;
  // An excluded entry has weight 0 and the total shrinks to 500: 19660 gives target 299 and 19661
  // gives 300. The index still counts the excluded entry, so it can be used on the full list.
  for (int32_t r : {0, 19660, 19661, 32767}) {
    const NextActionPick pick = PickWith(r);
    EXPECT_EQ(pick.index, r < 19661 ? 1 : 2) << "r " << r;
    EXPECT_EQ(Weights(kA), (std::vector<int32_t>{0, 300, 200}));
  }
}

TEST_F(NextActionTest, TakesOneDrawWhenTheTotalIsPositiveAndNoneOtherwise) {
  SetList(kA, ListKind::Next, {Entry(1000, kB)});
  random_state = 12345;
  EXPECT_EQ(PickNextAction(Next(kA)).index, 0);
  EXPECT_EQ(random_state, StateAfterDraws(12345, 1));

  // With its only entry excluded the total is 0: the pick falls back to index 0 and the random
  // state stays as the first pick left it.
  Next(kA)[0].excluded = 1;
  EXPECT_EQ(PickNextAction(Next(kA)).index, 0);
  EXPECT_EQ(random_state, StateAfterDraws(12345, 1));
}

// Runs the real generator on the computed state, which ties the fixture's copy of the constants to
// DrawRandom. The tests that fix a draw depend on this.
TEST(RandomStateHelper, GivesTheWantedDraw) {
  for (int32_t r : {0, 1, 16384, 32767}) {
    random_state = StateBeforeDraw(r);
    EXPECT_EQ(DrawRandom(), r);
  }
}

// The worked cycle: D, B, A, X, B, A in time order.
class DetectCycleTest : public EngineTest {
 protected:
  // These are 0-based, as in the history and in DetectCycle's argument, unlike the constants used
  // in the lists.
  static constexpr int32_t A = 0, B = 1, C = 2, D = 3, X = 4;
};

TEST_F(DetectCycleTest, FindsTheRepeatedStretch) {
  struct Case {
    std::vector<HistoryEntry> history;
    int32_t action;
    int32_t facing;
    int expected;
  };
  // Histories are newest first. In the first case X was last chosen at distance 2, and the A, B
  // newer than it equal the A, B older than it, so choosing X completes the stretch twice. A
  // changed action or facing breaks the match. Choosing A right after A is a plain repeat and not
  // a cycle, and a history too short for two stretches gives 0.
  const Case cases[] = {
      {{{A, 0}, {B, 0}, {X, 0}, {A, 0}, {B, 0}, {D, 0}}, X, 0, 1},
      {{{A, 0}, {B, 0}, {X, 0}, {A, 0}, {C, 0}, {D, 0}}, X, 0, 0},
      {{{A, 0}, {B, 0}, {X, 0}, {A, 0}, {B, 0}, {D, 0}}, X, 1, 0},
      {{{A, 0}, {B, 0}, {X, 0}, {A, 0}, {B, 1}, {D, 0}}, X, 0, 0},
      {{{A, 0}, {B, 0}, {X, 0}, {A, 0}, {B, 0}, {D, 0}}, A, 0, 0},
      {{{A, 0}, {X, 0}, {A, 0}}, X, 0, 1},
      {{{A, 0}, {X, 0}, {A, 1}}, X, 0, 0},
      {{{A, 0}, {X, 0}}, X, 0, 0},
      {{}, X, 0, 0},
  };
  for (const Case& c : cases) {
    SetHistory({});
    for (size_t j = 0; j < c.history.size(); ++j)
      SetHistoryEntry(static_cast<int>(j), c.history[j]);
    EXPECT_EQ(DetectCycle(c.action, c.facing), c.expected)
        << "case " << (&c - cases) << " action " << c.action << " facing " << c.facing;
  }
}

// A stretch of i + 1 distinct choices twice over, X at distance i.
TEST_F(DetectCycleTest, CatchesStretchesUpToFifteenChoices) {
  // With X at distance i the comparison reaches back to distance 2i. For i = 14 that is 28, inside
  // the 30 slots; for i = 15 it is 30, one past the last, so the stretch cannot be confirmed. The
  // actions 10 + j serve only as distinct values.
  for (int i = 1; i <= 16; ++i) {
    SetHistory({});
    for (int j = 0; j < i; ++j) {
      SetHistoryEntry(j, {10 + j, 0});
      if (j + i + 1 < kHistoryLength) SetHistoryEntry(j + i + 1, {10 + j, 0});
    }
    SetHistoryEntry(i, {X, 0});
    EXPECT_EQ(DetectCycle(X, 0), i <= 14 ? 1 : 0) << "i " << i;
  }
}

}  // namespace
