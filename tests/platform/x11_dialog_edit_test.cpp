/*
 * Checks how an edit box's text, caret, anchor and scroll change under keys, typing, pasting and
 * clicks. The caret is the moving end of the selection and the anchor the fixed one; they are
 * equal when nothing is selected. Key cases share one parameterised test that compares text, caret
 * and anchor after a single press, while the other tests call the model's functions in sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/x11/dialog/edit_model.h"

namespace {

// Every character 6 pixels wide.
TextMeasure FixedMeasure() {
  // The boundary after n characters lies at pixel 6n, which lets the expected positions be worked
  // out by hand. The callback ignores its pointer argument, so null will do beside it.
  return {[](const void*, std::string_view text) { return static_cast<int>(text.size()) * 6; },
          nullptr};
}

// The caret may lie on either side of the anchor: in "1500", caret 3 with anchor 1 selects the
// same "50" as caret 1 with anchor 3.
EditModel With(const char* text, size_t caret, size_t anchor) {
  EditModel edit;
  edit.text = text;
  edit.caret = caret;
  edit.anchor = anchor;
  return edit;
}

struct KeyCase {
  const char* name;
  EditModel before;
  EditKey key;
  bool shift;
  const char* text;
  size_t caret;
  size_t anchor;
};

class EditKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(EditKeyTest, MovesSelectsAndDeletes) {
  const KeyCase& c = GetParam();
  EditModel edit = c.before;
  // With shift the anchor stays put, so Left from 3, 3 gives 2, 3. Without shift an arrow
  // collapses a selection to its edge on that side and goes no further.
  EditPressKey(edit, c.key, c.shift);
  EXPECT_EQ(edit.text, c.text);
  EXPECT_EQ(edit.caret, c.caret);
  EXPECT_EQ(edit.anchor, c.anchor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeyTest,
    testing::Values(
        KeyCase{"LeftMoves", With("150", 2, 2), EditKey::kLeft, false, "150", 1, 1},
        KeyCase{"LeftStopsAtStart", With("150", 0, 0), EditKey::kLeft, false, "150", 0, 0},
        KeyCase{"RightStopsAtEnd", With("150", 3, 3), EditKey::kRight, false, "150", 3, 3},
        KeyCase{"ShiftLeftSelects", With("150", 3, 3), EditKey::kLeft, true, "150", 2, 3},
        KeyCase{"LeftCollapsesSelection", With("150", 3, 0), EditKey::kLeft, false, "150", 0, 0},
        KeyCase{"RightCollapsesSelection", With("150", 0, 3), EditKey::kRight, false, "150", 3, 3},
        KeyCase{"ShiftHomeSelectsToStart", With("150", 2, 2), EditKey::kHome, true, "150", 0, 2},
        KeyCase{"EndMoves", With("150", 0, 0), EditKey::kEnd, false, "150", 3, 3},
        KeyCase{"BackspaceDeletesBefore", With("150", 2, 2), EditKey::kBackspace, false, "10", 1,
                1},
        KeyCase{"BackspaceAtStartKeeps", With("150", 0, 0), EditKey::kBackspace, false, "150", 0,
                0},
        KeyCase{"DeleteDeletesAfter", With("150", 0, 0), EditKey::kDelete, false, "50", 0, 0},
        KeyCase{"DeleteAtEndKeeps", With("150", 3, 3), EditKey::kDelete, false, "150", 3, 3},
        KeyCase{"DeleteTakesSelection", With("1500", 1, 3), EditKey::kDelete, false, "10", 1, 1},
        KeyCase{"BackspaceTakesSelection", With("1500", 3, 1), EditKey::kBackspace, false, "10", 1,
                1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(EditModelTest, TypingReplacesTheSelection) {
  EditModel edit;
  EditSetText(edit, "150");
  EditSelectAll(edit);
  EXPECT_EQ(EditSelection(edit), "150");
  // This takes out the selected "150" and leaves the caret after the "2" with nothing selected, so
  // the next call inserts there instead of overwriting.
  EditReplaceSelection(edit, "2");
  EditReplaceSelection(edit, "5");
  EXPECT_EQ(edit.text, "25");
  EXPECT_EQ(edit.caret, 2u);
  EXPECT_FALSE(EditHasSelection(edit));
}

TEST(EditModelTest, PastedLineBreaksAndControlsAreDropped) {
  EditModel edit;
  EditReplaceSelection(edit, "1\r\n2\t3\x01");
  EXPECT_EQ(edit.text, "123");
}

TEST(EditModelTest, NewTextStartsAtTheBeginning) {
  EditModel edit = With("xyz", 3, 1);
  edit.scroll = 12;
  EditSetText(edit, "7");
  EXPECT_EQ(edit.text, "7");
  EXPECT_EQ(edit.caret, 0u);
  EXPECT_EQ(edit.anchor, 0u);
  EXPECT_EQ(edit.scroll, 0);
}

TEST(EditModelTest, ClickFindsTheNearestBoundary) {
  EditModel edit = With("12345", 0, 0);
  EXPECT_EQ(EditIndexAtX(edit, 0, FixedMeasure()), 0u);
  // Boundaries lie at 0, 6, 12 and so on: 8 is nearer to 6 and gives 1, while 10 is nearer to 12
  // and gives 2.
  EXPECT_EQ(EditIndexAtX(edit, 8, FixedMeasure()), 1u);
  EXPECT_EQ(EditIndexAtX(edit, 10, FixedMeasure()), 2u);
  EXPECT_EQ(EditIndexAtX(edit, 500, FixedMeasure()), 5u);
  edit.scroll = 12;  // two characters hidden
  // The scroll counts towards the position: x 0 is pixel 12 of the text, boundary 2.
  EXPECT_EQ(EditIndexAtX(edit, 0, FixedMeasure()), 2u);
}

// Long text scrolls so the caret stays in view, and back when it returns.
TEST(EditModelTest, ScrollFollowsTheCaret) {
  EditModel edit = With("12345678901234567890", 20, 20);  // 120 pixels of text
  EditScrollToCaret(edit, 60, FixedMeasure());
  // The caret is at pixel 120 of the text. A scroll of 61 shows it at 59, the last column of the
  // 60; a scroll of 60 would leave it just outside.
  EXPECT_EQ(edit.scroll, 120 - 60 + 1);
  EditPressKey(edit, EditKey::kHome, false);
  EditScrollToCaret(edit, 60, FixedMeasure());
  EXPECT_EQ(edit.scroll, 0);
  EditModel short_text = With("12", 2, 2);
  EditScrollToCaret(short_text, 60, FixedMeasure());
  EXPECT_EQ(short_text.scroll, 0);
}

}  // namespace
