// Properties of the whole built-in script: the rows must load without a
// single message on any screen its steps fit, and keep the shape the engine
// and the artwork rely on.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "script/script_loader.h"
#include "script/script_text.h"
#include "support/recorded_boxes.h"
#include "support/script_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using Column = const char* ActionRow::*;

// Actions are numbered from 1 while the array starts at 0. There is no range check: k must lie in
// 1 to kActionCount.
const ActionRow& Row(int k) { return builtin_script.actions[k - 1]; }

// The range from tab to carriage return also covers newline, vertical tab and form feed. Unlike
// std::isspace, the result doesn't depend on the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The items of a list cell as the loader sees them: split at commas, each
// trimmed, empty ones skipped.
std::vector<std::string> Items(const char* cell) {
  std::vector<std::string> items;
  std::string item;
  // The loop has no condition because the terminator must still flush the last item before the
  // return. The cell " 3, ,r4 " gives "3" and "r4".
  for (const char* c = cell;; ++c) {
    if (*c != ',' && *c != '\0') {
      item += *c;
      continue;
    }
    // Both ends stop at each other, so an item made only of blanks ends with first equal to last
    // and is dropped.
    size_t first = 0, last = item.size();
    while (first < last && IsSpace(item[first])) ++first;
    while (last > first && IsSpace(item[last - 1])) --last;
    if (last > first) items.push_back(item.substr(first, last - first));
    item.clear();
    if (*c == '\0') return items;
  }
}

// Non-empty cells of a column, by action number.
std::map<int, std::string> CellsOf(Column column) {
  std::map<int, std::string> cells;
  for (int k = 1; k <= kActionCount; ++k) {
    // Empty cells are left out, so comparing the whole map with an expected one also proves that
    // every other row is empty in that column.
    if (*(Row(k).*column) != '\0') cells[k] = Row(k).*column;
  }
  return cells;
}

// Keeps only the action numbers, for checks where the cell's text doesn't matter.
std::set<int> RowsUsing(Column column) {
  std::set<int> rows;
  for (const auto& [k, cell] : CellsOf(column)) rows.insert(k);
  return rows;
}

TEST(BuiltinScriptText, LoadsSilentlyOnEveryScreenItsStepsFit) {
  struct Screen {
    int32_t width, height;
  };
  for (Screen screen : {Screen{1024, 768}, Screen{32, 22}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // The screen size has to be in place before the load, and the recorded boxes cleared, so that
    // the texts checked below come from this load alone.
    SetStartupInputs(screen.width, screen.height);
    ClearRecordedBoxes();
    EXPECT_EQ(LoadScriptText(builtin_script), 1);
    EXPECT_EQ(RecordedTexts(), Texts{});
    // Releases this script before the next screen size loads it again.
    FreeScript();
  }
}

TEST(BuiltinScriptText, EveryCellUsesOnlyTheStrictGrammar) {
  // The patterns must match a whole item. "r12" is an image, "r12-30" a choice, and "*7-50:r3" a
  // dislike rule, whose part from the colon on may be absent.
  const std::regex image("r?[0-9]+");
  const std::regex choice("r?[0-9]+-[0-9]+");
  const std::regex dislike("[r*]?[0-9]+-[0-9]+(:[r*]?[0-9]+)?");
  struct ListColumn {
    const char* name;
    Column column;
    // Refers to one of the named patterns above, which outlive the loop.
    const std::regex& item;
  };
  for (const ListColumn& list : {ListColumn{"images", &ActionRow::images, image},
                                 {"next", &ActionRow::next, choice},
                                 {"x_bound", &ActionRow::x_bound, choice},
                                 {"y_bound", &ActionRow::y_bound, choice},
                                 {"dislike", &ActionRow::dislike, dislike}}) {
    for (const auto& [k, cell] : CellsOf(list.column)) {
      for (const std::string& item : Items(cell.c_str())) {
        EXPECT_TRUE(std::regex_match(item, list.item)) << list.name << " of " << k << ": " << item;
      }
    }
  }
  struct ValueColumn {
    const char* name;
    Column column;
    // Held by value, since each pattern is built in place within the list below.
    std::regex value;
  };
  // These cells hold one value and are matched without trimming, so a stray blank or a comma
  // fails. Only the steps may be negative, and only the two action columns take an r.
  for (const ValueColumn& single :
       {ValueColumn{"step_x", &ActionRow::step_x, std::regex("-?[0-9]+")},
        {"step_y", &ActionRow::step_y, std::regex("-?[0-9]+")},
        {"same_ratio", &ActionRow::same_ratio, std::regex("[0-9]+")},
        {"drag_action", &ActionRow::drag_action, std::regex("r?[0-9]+")},
        {"release_action", &ActionRow::release_action, std::regex("r?[0-9]+")}}) {
    for (const auto& [k, cell] : CellsOf(single.column)) {
      EXPECT_TRUE(std::regex_match(cell, single.value))
          << single.name << " of " << k << ": " << cell;
    }
  }
  for (const char* cell : builtin_script.dialog_images) {
    for (const std::string& item : Items(cell)) {
      EXPECT_TRUE(std::regex_match(item, image)) << "dialog images: " << item;
    }
  }
}

TEST(BuiltinScriptText, OnlyTheMovingActionsStepAndHaveBoundLists) {
  // The values are compared as text, so even another spelling of the same number, such as "-05",
  // would fail. Actions 74 and 79 appear in both maps because they move on both axes.
  const std::map<int, std::string> step_x = {
      {5, "-5"}, {6, "-15"}, {74, "-5"}, {79, "-8"}, {100, "-8"}};
  const std::map<int, std::string> step_y = {{39, "-8"}, {40, "3"},  {41, "3"},  {58, "10"},
                                             {59, "10"}, {60, "10"}, {74, "10"}, {79, "-8"}};
  EXPECT_EQ(CellsOf(&ActionRow::step_x), step_x);
  EXPECT_EQ(CellsOf(&ActionRow::step_y), step_y);
  // A row has a bound list for an axis exactly when it has a step on that axis; adding one without
  // the other fails here.
  EXPECT_EQ(RowsUsing(&ActionRow::x_bound), RowsUsing(&ActionRow::step_x));
  EXPECT_EQ(RowsUsing(&ActionRow::y_bound), RowsUsing(&ActionRow::step_y));
  EXPECT_EQ(RowsUsing(&ActionRow::room_x), std::set<int>{});
  EXPECT_EQ(RowsUsing(&ActionRow::room_y), std::set<int>{});
}

TEST(BuiltinScriptText, RepeatDislikeAndDragColumnsAreUsedAsOften) {
  struct Usage {
    const char* name;
    Column column;
    size_t rows;
  };
  // These are exact row counts: filling or emptying a cell in one of these columns means changing
  // its number here too.
  for (const Usage& usage : {Usage{"same_ratio", &ActionRow::same_ratio, 54},
                             {"dislike", &ActionRow::dislike, 65},
                             {"drag_action", &ActionRow::drag_action, 99},
                             {"release_action", &ActionRow::release_action, 75}}) {
    EXPECT_EQ(RowsUsing(usage.column).size(), usage.rows) << usage.name;
  }
  for (const auto& [k, cell] : CellsOf(&ActionRow::same_ratio)) {
    // std::stoi throws on a cell that doesn't start with a number, so this relies on the
    // digits-only form that the grammar test demands.
    EXPECT_GE(std::stoi(cell), 1) << k;
    EXPECT_LE(std::stoi(cell), 12) << k;
  }
  for (int k : {12, 13}) EXPECT_STREQ(Row(k).drag_action, "") << k;
}

TEST(BuiltinScriptText, OnlyTheHeldAndMovingPosesAreTheirOwnDragAction) {
  std::set<int> own;
  for (const auto& [k, cell] : CellsOf(&ActionRow::drag_action)) {
    // The r prefix is taken off before the conversion, which would throw on it. Reading cell[0] is
    // fine because CellsOf leaves out empty cells.
    const std::string number = cell[0] == 'r' ? cell.substr(1) : cell;
    if (std::stoi(number) == k) {
      // An action that names itself must do so without the prefix. It is recorded either way, so a
      // stray r fails here and doesn't also upset the set below.
      EXPECT_NE(cell[0], 'r') << k;
      own.insert(k);
    }
  }
  EXPECT_EQ(own, (std::set<int>{5, 6, 57, 60, 72, 74, 79, 84, 93, 94, 100, 101}));
}

TEST(BuiltinScriptText, RulesWithAPreviousActionBelongToThePostures) {
  std::set<int> owners;
  for (const auto& [k, cell] : CellsOf(&ActionRow::dislike)) {
    // The colon introduces the previous action of a rule, so one such rule in the cell is enough
    // to make the row an owner.
    if (cell.find(':') != std::string::npos) owners.insert(k);
  }
  EXPECT_EQ(owners, (std::set<int>{1, 2, 3, 4, 25, 34, 85}));
}

// The same script as the loader builds it, for the properties of its lists.
class BuiltinScriptModel : public ::testing::Test {
 protected:
  // Every test gets a freshly loaded script. A failed load is fatal here, so no test body runs
  // against a script that isn't there.
  void SetUp() override {
    SetStartupInputs();
    ClearRecordedBoxes();
    ASSERT_EQ(LoadScriptText(builtin_script), 1);
  }
  void TearDown() override { FreeScript(); }

  // Takes the same 1-based numbers as Row. The reference is good only until TearDown frees the
  // script.
  static const Action& ActionNumber(int k) { return animation_context->actions[k - 1]; }

  // Borrows the entries from the loaded action; nothing is copied or owned.
  struct List {
    const char* name;
    const ActionChoice* entries;
    int32_t count;
  };
  // The next list, then each bound list that is present.
  static std::vector<List> ListsOf(int k) {
    const Action& a = ActionNumber(k);
    // The next list is included even when it has no entries, so an action without one fails the
    // sum and exit checks instead of being passed over.
    std::vector<List> lists = {{"next", a.next, a.next_count}};
    if (a.x_bound_count > 0) lists.push_back({"x_bound", a.x_bound, a.x_bound_count});
    if (a.y_bound_count > 0) lists.push_back({"y_bound", a.y_bound, a.y_bound_count});
    return lists;
  }
  // A facing mode of 0 or 1 must equal the entry's flip, while 2 accepts either facing.
  static bool Names(const List& list, int action, int facing_mode) {
    for (int e = 0; e < list.count; ++e) {
      const ActionChoice& entry = list.entries[e];
      if (entry.action == action && (facing_mode == 2 || entry.flip == facing_mode)) return true;
    }
    return false;
  }
  // An action whose movement cannot hand the choice over to a bound list.
  static bool IsExit(int k) {
    const Action& a = ActionNumber(k);
    // With movement on both axes, either bound list could take over, so both must be empty. A
    // bound list on an axis without a step is ignored.
    if (a.step_x != 0 && a.step_y != 0) return a.x_bound_count == 0 && a.y_bound_count == 0;
    if (a.step_x != 0) return a.x_bound_count == 0;
    if (a.step_y != 0) return a.y_bound_count == 0;
    return true;
  }
};

TEST_F(BuiltinScriptModel, EveryListAddsUpToAHundredPercent) {
  for (int k = 1; k <= kActionCount; ++k) {
    for (const List& list : ListsOf(k)) {
      int sum = 0;
      for (int e = 0; e < list.count; ++e) sum += list.entries[e].ratio;
      // Ratios are held in tenths of a percent, so 1000 is the full hundred. They are integers,
      // which makes the exact comparison sound.
      EXPECT_EQ(sum, 1000) << list.name << " of " << k;
    }
  }
}

TEST_F(BuiltinScriptModel, EveryImageIsShownBySomeAction) {
  std::set<int> shown;
  for (int k = 1; k <= kActionCount; ++k) {
    const Action& a = ActionNumber(k);
    // The sign is dropped, so -5 and 5 both count as image 5.
    for (int f = 0; f < a.image_count; ++f)
      shown.insert(a.images[f] < 0 ? -a.images[f] : a.images[f]);
  }
  for (int n = 1; n <= kImageCount; ++n) EXPECT_TRUE(shown.count(n)) << n;
}

TEST_F(BuiltinScriptModel, EveryActionButTheStartIsReachedFromAnother) {
  for (int target = 2; target <= kActionCount; ++target) {
    bool reached = false;
    for (int k = 1; k <= kActionCount && !reached; ++k) {
      // An action that only repeats itself doesn't count as reached.
      if (k == target) continue;
      // Mode 2 accepts the target with either facing, and the bound lists count as well as the
      // next list.
      for (const List& list : ListsOf(k)) reached = reached || Names(list, target, 2);
    }
    EXPECT_TRUE(reached) << target;
  }
}

TEST_F(BuiltinScriptModel, EveryListHasAnExit) {
  for (int k = 1; k <= kActionCount; ++k) {
    for (const List& list : ListsOf(k)) {
      bool exit = false;
      // One entry leading to an exit is enough. The entry holds a 1-based action number, which
      // IsExit expects.
      for (int e = 0; e < list.count; ++e) exit = exit || IsExit(list.entries[e].action);
      EXPECT_TRUE(exit) << list.name << " of " << k;
    }
  }
}

TEST_F(BuiltinScriptModel, RepeatDecayOnlyWhereTheActionRepeatsItself) {
  for (int k = 1; k <= kActionCount; ++k) {
    const Action& a = ActionNumber(k);
    if (a.same_ratio == 0) continue;
    const ActionChoice* repeat = nullptr;
    for (int e = 0; e < a.next_count && repeat == nullptr; ++e) {
      // Only an unflipped entry naming the action itself counts as its repeat, and the first one
      // found is used.
      if (a.next[e].action == k && a.next[e].flip == 0) repeat = &a.next[e];
    }
    // Must be fatal, because the next line reads through the pointer.
    ASSERT_NE(repeat, nullptr) << k;
    // The decay may not exceed the ratio it is set against: a same_ratio of 12 needs a repeat
    // entry of at least 12.
    EXPECT_GE(repeat->ratio, a.same_ratio) << k;
  }
}

TEST_F(BuiltinScriptModel, EveryRuleWithAPreviousActionCanOccur) {
  for (int k = 1; k <= kActionCount; ++k) {
    const Action& a = ActionNumber(k);
    for (int r = 0; r < a.dislike_count; ++r) {
      const DislikeRule& rule = a.dislike[r];
      // Zero means that the rule names no previous action, so there is no hand-over to look for.
      if (rule.after_action == 0) continue;
      // The previous action must hand over to the owner with the rule's facing.
      bool hands_over = false;
      for (const List& list : ListsOf(rule.after_action)) {
        // The rule's flip mode serves as the facing mode: 2 is met by an entry of either flip, 0
        // or 1 only by an equal one.
        hands_over = hands_over || Names(list, k, rule.after_flip_mode);
      }
      EXPECT_TRUE(hands_over) << k << " after " << rule.after_action;
    }
  }
}

TEST_F(BuiltinScriptModel, TheSittingPosturesHaveTheLongestLists) {
  for (int k = 1; k <= kActionCount; ++k) {
    for (const List& list : ListsOf(k)) {
      // Comparing the pointers singles out the next list, so a bound list of action 4 or 25 is not
      // expected to be long.
      const bool longest = (k == 4 || k == 25) && list.entries == ActionNumber(k).next;
      // Comparing two booleans checks both directions: those two lists must have exactly 22
      // entries, and no other list may.
      EXPECT_EQ(list.count == 22, longest) << list.name << " of " << k;
      EXPECT_LE(list.count, 22) << list.name << " of " << k;
    }
  }
}

// The resting postures that hold one pose with its blink rest 8 to 20
// frames between blinks, also across a repeat of the action, and not at one
// steady beat.
TEST_F(BuiltinScriptModel, TheRestingPosesBlinkIrregularlyEightToTwentyFramesApart) {
  struct Pose {
    int action, open, blink;
  };
  // Each entry gives the action number, then the image with open eyes, then the blink image.
  for (const Pose& pose : {Pose{3, 3, 37}, Pose{4, 4, 38}, Pose{25, 24, 36}, Pose{34, 118, 119}}) {
    const Action& a = ActionNumber(pose.action);
    std::vector<int> blinks;
    for (int f = 0; f < a.image_count; ++f) {
      // Compared with the sign, so a negative image number fails even if its absolute value is one
      // of the two.
      ASSERT_TRUE(a.images[f] == pose.open || a.images[f] == pose.blink) << pose.action;
      if (a.images[f] == pose.blink) blinks.push_back(f);
    }
    ASSERT_GE(blinks.size(), 2u) << pose.action;
    std::set<int> gaps;
    for (size_t k = 0; k < blinks.size(); ++k) {
      // After the last blink the count wraps into the next repeat. With 30 frames and blinks at 10
      // and 22, the next blink is at 40, so the gaps are 11 and 17.
      int next = k + 1 < blinks.size() ? blinks[k + 1] : blinks[0] + a.image_count;
      int gap = next - blinks[k] - 1;
      // The lower limit also keeps a blink to one frame, since two blink frames in a row would
      // have a gap of 0.
      EXPECT_GE(gap, 8) << pose.action << " after frame " << blinks[k];
      EXPECT_LE(gap, 20) << pose.action << " after frame " << blinks[k];
      gaps.insert(gap);
    }
    // Equal gaps leave a single value in the set, so two different lengths are needed for an
    // uneven beat.
    EXPECT_GE(gaps.size(), 2u) << pose.action;
  }
}

}  // namespace
