/*
 * Keeps the text, caret, selection and scroll of a one-line edit box, without drawing anything.
 * The selection is the span between anchor and caret in either order, and there is none when they
 * are equal. Both are byte indices from 0 to the text's length. Typing and key presses leave the
 * scroll alone, so EditScrollToCaret has to follow them to keep the caret in view.
 */
#include "platform/x11/dialog/edit_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

size_t SelectionStart(const EditModel& edit) { return std::min(edit.caret, edit.anchor); }
size_t SelectionEnd(const EditModel& edit) { return std::max(edit.caret, edit.anchor); }

void DeleteSelection(EditModel& edit) {
  size_t start = SelectionStart(edit);
  edit.text.erase(start, SelectionEnd(edit) - start);
  edit.caret = edit.anchor = start;
}

// Arrows without Shift first collapse a selection to its end on their side.
void MoveCaret(EditModel& edit, EditKey key, bool shift) {
  size_t to = edit.caret;
  // With anchor 1 and caret 4, Left goes to 1 and Right to 4, not one step beyond.
  if (!shift && EditHasSelection(edit) && (key == EditKey::kLeft || key == EditKey::kRight)) {
    to = key == EditKey::kLeft ? SelectionStart(edit) : SelectionEnd(edit);
  } else if (key == EditKey::kLeft) {
    to = edit.caret > 0 ? edit.caret - 1 : 0;
  } else if (key == EditKey::kRight) {
    to = std::min(edit.text.size(), edit.caret + 1);
  } else if (key == EditKey::kHome) {
    to = 0;
  } else {
    to = edit.text.size();
  }
  EditPlaceCaret(edit, to, shift);
}

int WidthOf(const EditModel& edit, size_t count, const TextMeasure& measure) {
  return measure.width(measure.context, std::string_view(edit.text).substr(0, count));
}

}  // namespace

void EditSetText(EditModel& edit, std::string_view text) {
  edit.text.assign(text);
  edit.caret = edit.anchor = 0;
  edit.scroll = 0;
}

void EditSelectAll(EditModel& edit) {
  edit.anchor = 0;
  edit.caret = edit.text.size();
}

bool EditHasSelection(const EditModel& edit) { return edit.caret != edit.anchor; }

std::string_view EditSelection(const EditModel& edit) {
  size_t start = SelectionStart(edit);
  return std::string_view(edit.text).substr(start, SelectionEnd(edit) - start);
}

void EditReplaceSelection(EditModel& edit, std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    // Drops control characters and every byte outside ASCII. The selection is deleted even when
    // nothing is left to insert.
    if (c >= 0x20 && c <= 0x7E) kept.push_back(c);
  }
  DeleteSelection(edit);
  edit.text.insert(edit.caret, kept);
  edit.caret += kept.size();
  edit.anchor = edit.caret;
}

void EditPressKey(EditModel& edit, EditKey key, bool shift) {
  if (key != EditKey::kBackspace && key != EditKey::kDelete) {
    MoveCaret(edit, key, shift);
    return;
  }
  if (!EditHasSelection(edit)) {
    if (key == EditKey::kBackspace && edit.caret == 0) return;
    if (key == EditKey::kDelete && edit.caret == edit.text.size()) return;
    // Selects the one neighbouring character so that DeleteSelection serves both keys: in "abc"
    // with the caret at 2, Backspace removes b and Delete removes c.
    edit.anchor = key == EditKey::kBackspace ? edit.caret - 1 : edit.caret + 1;
  }
  DeleteSelection(edit);
}

void EditPlaceCaret(EditModel& edit, size_t index, bool extend) {
  edit.caret = std::min(index, edit.text.size());
  if (!extend) edit.anchor = edit.caret;
}

size_t EditIndexAtX(const EditModel& edit, int x, const TextMeasure& measure) {
  // x counts from the left edge of the visible text, so the scroll is added to get a position in
  // the whole text.
  int target = x + edit.scroll;
  size_t best = 0;
  int best_distance = std::abs(target);
  for (size_t index = 1; index <= edit.text.size(); ++index) {
    int distance = std::abs(target - WidthOf(edit, index, measure));
    // A tie keeps the lower index: with characters 8 wide, a target of 4 gives index 0 and 5 gives
    // 1.
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

void EditScrollToCaret(EditModel& edit, int visible_width, const TextMeasure& measure) {
  int caret_x = WidthOf(edit, edit.caret, measure);
  int full = WidthOf(edit, edit.text.size(), measure);
  if (caret_x < edit.scroll) edit.scroll = caret_x;
  // Puts the caret in the last visible column: for caret_x 130 and a width of 100 the scroll
  // becomes 31, and the caret shows at 99.
  if (caret_x > edit.scroll + visible_width - 1) edit.scroll = caret_x - visible_width + 1;
  // No empty space on the right while text is hidden on the left.
  edit.scroll = std::max(0, std::min(edit.scroll, std::max(0, full - visible_width + 1)));
}
