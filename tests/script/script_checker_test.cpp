/*
 * Loads the built-in script, bends the model in memory one way at a time and compares the exact
 * warning texts of the checker, in order. The fixture loads a clean script before each test and
 * frees it afterwards. In between, a test edits actions and calls `Warnings()`, which empties the
 * recorded boxes, runs `CheckScript` and returns what was recorded. The dead-lock tests at the end
 * edit the script text instead, because such a list already makes `LoadScriptText` fail.
 * Everything goes through the global `animation_context` and the shared box record, so loading
 * must come before any edit.
 */
#include "script/script_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_loader.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Turns a script number, which starts at 1, into an index. There is no range check, and the
// reference is valid only while a script is loaded.
Action& ActionNumber(int k) { return animation_context->actions[k - 1]; }

// Loads the built-in script, which the checker passes silently; each test
// then bends the model in memory and runs the checker again.
class CheckerTest : public ::testing::Test {
 protected:
  // The built-in script must load without a message, so every warning a test sees later comes from
  // its own edit. A failed assertion here skips the test body.
  void SetUp() override {
    SetStartupInputs();
    ClearRecordedBoxes();
    ASSERT_EQ(LoadScriptText(builtin_script), 1);
    ASSERT_EQ(RecordedTexts(), Texts{});
  }
  void TearDown() override { FreeScript(); }

  // Can be called repeatedly in one test: the record is cleared first, while edits to the model
  // stay in force from call to call.
  Texts Warnings() {
    ClearRecordedBoxes();
    CheckScript();
    return RecordedTexts();
  }
  // Makes every list entry that names action `from` name action `to`.
  void Redirect(int from, int to) {
    // Only the action number changes, so ratios keep their sums. Drag, release and dislike
    // references are left alone. A missing list has count 0 and its pointer is not followed.
    for (int i = 0; i < kActionCount; ++i) {
      Action& a = animation_context->actions[i];
      for (auto [list, count] : {std::pair{a.next, a.next_count},
                                 {a.x_bound, a.x_bound_count},
                                 {a.y_bound, a.y_bound_count}}) {
        for (int e = 0; e < count; ++e) {
          if (list[e].action == from) list[e].action = static_cast<int16_t>(to);
        }
      }
    }
  }
};

// Image 77 can also be listed as -77, its mirrored form, so both signs must go before it counts as
// unreferenced.
TEST_F(CheckerTest, UnreferencedImage) {
  for (int i = 0; i < kActionCount; ++i) {
    Action& a = animation_context->actions[i];
    for (int f = 0; f < a.image_count; ++f) {
      if (a.images[f] == 77 || a.images[f] == -77) a.images[f] = 1;
    }
  }
  EXPECT_EQ(Warnings(), Texts{"** Image [77] have not been referenced"});
}

// Ratios are stored times ten, so a full list sums to 1000, and 990 means the script said 99. The
// last case is off by a single stored unit, which shows that the check has no tolerance. Bound
// lists are summed like next lists.
TEST_F(CheckerTest, RatioSums) {
  ActionNumber(3).next[0].ratio -= 10;
  ActionNumber(5).x_bound[0].ratio += 10;
  ActionNumber(58).y_bound[1].ratio += 1;
  EXPECT_EQ(Warnings(),
            (Texts{"** Sum of ratio for action:3 = 990", "** Sum of ratio for action:5 = 1010",
                   "** Sum of ratio for action:58 = 1001"}));
}

// With every list entry for action 8 sent to action 1, only the drag reference is left, and that
// does not count.
TEST_F(CheckerTest, ActionReachedOnlyAsDragActionIsUnreferenced) {
  Redirect(8, 1);
  ActionNumber(2).drag_action = 8;
  EXPECT_EQ(Warnings(), Texts{"** Action [8] have not been referenced"});
}

// The redirect may cause other warnings, so only the absence of this one text is checked.
TEST_F(CheckerTest, StartActionIsNeverUnreferenced) {
  Redirect(1, 2);
  for (const std::string& text : Warnings()) {
    EXPECT_NE(text, "** Action [1] have not been referenced");
  }
}

TEST_F(CheckerTest, BoundListsWithoutMovement) {
  ActionNumber(5).step_x = 0;
  ActionNumber(74).step_y = 0;
  EXPECT_EQ(Warnings(),
            (Texts{"** Action [5] have defined X bounding action list but have no horizontal "
                   "movement",
                   "** Action [74] have defined Y bounding action list but have no vertical "
                   "movement"}));
}

// The limit is the ratio of the action's own unflipped entry, here 50: 60 is too large and 50 is
// still accepted. Once that entry is flipped it no longer counts as the same action, so the value
// has no use.
TEST_F(CheckerTest, SameRatio) {
  // Action 1 names itself first as "1-5", ratio 50.
  ActionNumber(1).same_ratio = 60;
  EXPECT_EQ(Warnings(), Texts{"** The same ratio (60) for action [1] is too large"});
  ActionNumber(1).same_ratio = 50;
  EXPECT_EQ(Warnings(), Texts{});
  ActionNumber(1).next[0].flip = 1;
  EXPECT_EQ(Warnings(), Texts{"** Action [1] have defined <same_ratio> that is no use"});
}

// The edits are made in a different order from the warnings, so the expected list shows the order
// of the passes: sums, movement, same ratio. The sum is 1000 + 20 = 1020, and 80 still exceeds the
// raised entry of 70.
TEST_F(CheckerTest, PassesRunInTheirOrder) {
  ActionNumber(1).same_ratio = 80;
  ActionNumber(1).next[0].ratio = 70;  // also breaks the sum
  ActionNumber(5).step_x = 0;
  EXPECT_EQ(Warnings(),
            (Texts{"** Sum of ratio for action:1 = 1020",
                   "** Action [5] have defined X bounding action list but have no horizontal "
                   "movement",
                   "** The same ratio (80) for action [1] is too large"}));
}

// Flip mode 0 asks for a plain entry, 1 for a flipped one and 2 accepts either. Action 97 names
// action 1 only as "r1", so mode 0 warns while 1 and 2 do not.
TEST_F(CheckerTest, DislikeRuleWithPreviousActionThatCannotHandOver) {
  // Action 97's next list is "r6-90,r1-10"; action 60's lists never name action 1;
  // action 5 names 12 only in its x_bound list.
  const struct {
    int owner;
    int rule;
    int16_t after_action;
    uint8_t after_flip_mode;
    bool warns;
  } cases[] = {
      {1, 0, 4, 0, false}, {1, 0, 97, 0, true},  {1, 0, 97, 1, false}, {1, 0, 97, 2, false},
      {1, 0, 60, 2, true}, {12, 0, 5, 0, false}, {12, 0, 5, 1, true},
  };
  for (const auto& c : cases) {
    DislikeRule& rule = ActionNumber(c.owner).dislike[c.rule];
    // The rule is put back after each case. Otherwise its warning would show up in the cases that
    // follow.
    DislikeRule kept = rule;
    rule.after_action = c.after_action;
    rule.after_flip_mode = c.after_flip_mode;
    Texts expected;
    if (c.warns) {
      expected.push_back("** Action [" + std::to_string(c.owner) +
                         "] have defined dislike action [" + std::to_string(rule.action) +
                         "] with previous action [" + std::to_string(c.after_action) +
                         "], which will not occur");
    }
    EXPECT_EQ(Warnings(), expected) << c.owner << " after " << c.after_action;
    rule = kept;
  }
}

// An action is an exit when it stands still, whatever lists it has, or when no axis it moves along
// has a bound list. Moving both ways with only an X list is therefore no exit.
TEST_F(CheckerTest, ExitActions) {
  Action& probe = ActionNumber(74);  // moves both ways, has both bound lists
  // The entry names action 74, so the search sees the fields changed through `probe`.
  ActionChoice entry{1000, 74, 0, 0};
  const struct {
    int32_t step_x, step_y, x_bound_count, y_bound_count;
    bool exit;
  } cases[] = {
      {0, 0, 1, 1, true},   {-5, 0, 0, 0, true},  {-5, 0, 1, 0, false},  {0, 10, 0, 0, true},
      {0, 10, 0, 1, false}, {-5, 10, 0, 0, true}, {-5, 10, 1, 0, false}, {-5, 10, 1, 1, false},
  };
  for (const auto& c : cases) {
    probe.step_x = c.step_x;
    probe.step_y = c.step_y;
    probe.x_bound_count = c.x_bound_count;
    probe.y_bound_count = c.y_bound_count;
    EXPECT_EQ(FindExitAction(&entry, 1), c.exit) << c.step_x << " " << c.step_y;
  }
  EXPECT_FALSE(FindExitAction(&entry, 0));
  probe.x_bound_count = probe.y_bound_count = 1;  // as loaded, so FreeScript is unaffected
}

// One exit action in the list is enough: "5-100" fails for action 3, but adding action 1 makes it
// load. Each cell still sums to 100, so no ratio warning is due beside the error.
TEST(CheckDeadLocks, ListsWithoutAnExitActionStopLoading) {
  const struct {
    int action;
    const char* ActionRow::*column;
    const char* cell;
    const char* message;  // null: loads
  } cases[] = {
      {3, &ActionRow::next, "5-100", "** ERROR : For action 3, may have dead lock actions ..."},
      {3, &ActionRow::next, "5-50,1-50", nullptr},
      {5, &ActionRow::x_bound, "6-50,5-50",
       "** ERROR : For action 5, may have dead lock (x_bound) ..."},
      {58, &ActionRow::y_bound, "58-100",
       "** ERROR : For action 58, may have dead lock (y_bound) ..."},
      {58, &ActionRow::y_bound, "58-50,74-50",
       "** ERROR : For action 58, may have dead lock (y_bound) ..."},
  };
  for (const auto& c : cases) {
    SetStartupInputs();
    ClearRecordedBoxes();
    EditableScript script;
    script.Row(c.action).*c.column = c.cell;
    int loaded = LoadScriptText(script.Text());
    Texts texts = RecordedTexts();
    FreeScript();
    if (c.message == nullptr) {
      EXPECT_EQ(loaded, 1) << c.cell;
    } else {
      EXPECT_EQ(loaded, 0) << c.cell;
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.back(), c.message) << c.cell;
      EXPECT_EQ(texts.size(), 1u) << c.cell;
    }
  }
}

// Both rows lack an exit. Action 2 is reported although row 3 is edited first, so the order of the
// actions decides.
TEST(CheckDeadLocks, OnlyTheFirstIsReported) {
  SetStartupInputs();
  ClearRecordedBoxes();
  EditableScript script;
  script.Row(3).next = "6-100";
  script.Row(2).next = "5-100";
  EXPECT_EQ(LoadScriptText(script.Text()), 0);
  EXPECT_EQ(RecordedTexts(), Texts{"** ERROR : For action 2, may have dead lock actions ..."});
}

}  // namespace
