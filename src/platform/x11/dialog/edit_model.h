// A single-line edit box as plain data: the text, the caret, the selection
// (from `anchor` to `caret`) and how far the text is scrolled left. Every
// rule of editing lives here, away from the window that shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/x11/text_wrap.h"

struct EditModel {
  std::string text;
  size_t caret = 0;
  size_t anchor = 0;  // the selection's other end; equal to caret for none
  int scroll = 0;     // pixels of text hidden off the left edge
};

enum class EditKey { kLeft, kRight, kHome, kEnd, kBackspace, kDelete };

// New text, caret at the start, nothing selected, not scrolled.
void EditSetText(EditModel& edit, std::string_view text);
void EditSelectAll(EditModel& edit);
bool EditHasSelection(const EditModel& edit);
std::string_view EditSelection(const EditModel& edit);
// Typing or pasting: the selection gives way to `typed`. Only printable
// ASCII is kept (a single line: line breaks and tabs are dropped).
void EditReplaceSelection(EditModel& edit, std::string_view typed);
// Moves the caret (with Shift, extending the selection) or deletes.
void EditPressKey(EditModel& edit, EditKey key, bool shift);
// The caret to `index` (clamped); `extend` keeps the anchor where it is.
void EditPlaceCaret(EditModel& edit, size_t index, bool extend);

// The character boundary nearest to `x`, measured in the box's text area
// (scrolling included).
size_t EditIndexAtX(const EditModel& edit, int x, const TextMeasure& measure);
// Scrolls just enough that the caret is inside `visible_width` pixels.
void EditScrollToCaret(EditModel& edit, int visible_width, const TextMeasure& measure);
