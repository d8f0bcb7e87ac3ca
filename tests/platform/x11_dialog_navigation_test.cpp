/*
 * Checks which control gets the keyboard focus next when it moves through a dialog. Both searches
 * take the list of traits and a current index and return an index, wrapping at the ends and
 * passing over unusable controls. The tab search covers the whole list, while the arrow search
 * stays within a run of neighbouring radio buttons, which a group start cuts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/dialog/dialog_navigation.h"

namespace {

// The Options layout: OK and Cancel (tab stops), three radio buttons, a
// label starting a group, two edit boxes (tab stops), a group box.
std::vector<ControlTraits> OptionsLike() {
  // The flags in a row are tab stop, group start, radio button and usable. The tests rely on the
  // indices: 2 to 4 are the radio buttons, 6 and 7 the edit boxes.
  return {{true, false, false, true}, {true, false, false, true}, {false, false, true, true},
          {false, false, true, true}, {false, false, true, true}, {false, true, false, true},
          {true, false, false, true}, {true, false, false, true}, {false, false, false, true}};
}

TEST(TabOrderTest, ForwardInTemplateOrderAndRound) {
  std::vector<ControlTraits> controls = OptionsLike();
  std::vector<int> visited;
  int focus = -1;
  for (int step = 0; step < 5; ++step) {
    // From -1, meaning no focus yet, the first step lands on 0. Later ones skip 2 to 5, and after
    // 7 the search passes 8 and wraps.
    focus = NextTabStop(controls, focus, false);
    visited.push_back(focus);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 6, 7, 0}));
}

TEST(TabOrderTest, BackwardWrapsToTheLast) {
  std::vector<ControlTraits> controls = OptionsLike();
  EXPECT_EQ(NextTabStop(controls, 0, true), 7);
  EXPECT_EQ(NextTabStop(controls, 6, true), 1);
  EXPECT_EQ(NextTabStop(controls, -1, true), 7);
}

TEST(TabOrderTest, SkipsUnusableAndFindsNoneWhenNoTabStops) {
  std::vector<ControlTraits> controls = OptionsLike();
  controls[1].usable = false;
  EXPECT_EQ(NextTabStop(controls, 0, false), 6);
  std::vector<ControlTraits> labels(3);
  // With no tab stop to find, the search must give up with -1 instead of going round for ever.
  EXPECT_EQ(NextTabStop(labels, -1, false), -1);
  EXPECT_EQ(NextTabStop({}, -1, false), -1);
}

struct RadioCase {
  int current;
  bool backward;
  int expected;
};

class RadioGroupTest : public testing::TestWithParam<RadioCase> {};

TEST_P(RadioGroupTest, ArrowsStayWithinTheRadioButtons) {
  const RadioCase& c = GetParam();
  // A current index that is no radio button, such as 0, comes back unchanged.
  EXPECT_EQ(NextRadioInGroup(OptionsLike(), c.current, c.backward), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, RadioGroupTest,
                         testing::Values(RadioCase{2, false, 3}, RadioCase{3, false, 4},
                                         RadioCase{4, false, 2},  // wraps to the first
                                         RadioCase{2, true, 4},   // and back to the last
                                         RadioCase{4, true, 3},
                                         RadioCase{0, false, 0}));  // not a radio button

TEST(RadioGroupTest, AGroupStartEndsTheRun) {
  std::vector<ControlTraits> controls = {{false, true, true, true},
                                         {false, false, true, true},
                                         {false, true, true, true},
                                         {false, false, true, true}};
  RadioRun first = RadioRunOf(controls, 1);
  EXPECT_EQ(first.first, 0);
  // The end is one past the last button: this run holds 0 and 1, so moving on from 1 wraps to 0
  // and does not enter the group at 2.
  EXPECT_EQ(first.end, 2);
  EXPECT_EQ(NextRadioInGroup(controls, 1, false), 0);
  EXPECT_EQ(NextRadioInGroup(controls, 2, false), 3);
}

TEST(RadioGroupTest, UnusableButtonsAreSkipped) {
  std::vector<ControlTraits> controls = OptionsLike();
  controls[3].usable = false;
  EXPECT_EQ(NextRadioInGroup(controls, 2, false), 4);
}

}  // namespace
