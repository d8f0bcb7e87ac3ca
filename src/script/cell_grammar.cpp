/*
 * Turns the text of one cell or list item into numbers, taking a leading facing mark off before
 * the digits are tested. The item readers return 1 or 0 and fill their result only on success; the
 * single-value readers return nothing and leave the field alone when the text is refused. No state
 * is kept between calls.
 */
#include "script/cell_grammar.h"

#include <cstring>

#include "base/message_buffer.h"
#include "base/text_helpers.h"
#include "script/action_model.h"

namespace {

bool IsNonEmptyDigits(const char* text) { return *text != '\0' && IsAllDigits(text); }

bool IsOverlongItem(const char* item) {
  return std::strlen(item) > static_cast<size_t>(kItemLimit);
}

bool IsOverlongCell(const char* cell) {
  return std::strlen(cell) > static_cast<size_t>(kCellLimit);
}

// A facing prefix: "r" or "R" is the other facing (1), "*" either (2).
uint8_t TakeFacingPrefix(char*& text, bool star_allowed) {
  // Moves the caller's own pointer past the mark, so the digit test that follows sees the number
  // alone.
  if (*text == 'r' || *text == 'R') {
    ++text;
    return 1;
  }
  if (star_allowed && *text == '*') {
    ++text;
    return 2;
  }
  return 0;
}

// Splits text at its first separator; the part after it, or null.
char* SplitAt(char* text, char separator) {
  // The separator becomes a terminator, so it sits at index -1 of the returned part, where
  // ReadChoiceItem puts it back.
  char* found = std::strchr(text, separator);
  if (found == nullptr) return nullptr;
  *found = '\0';
  return found + 1;
}

}  // namespace

int ReadImageItem(char* item, int32_t* image) {
  TrimSpaces(item);
  UpperCase(item);
  int64_t value = item[0] == 'R' ? -int64_t{DecimalToInt(item + 1)} : DecimalToInt(item);
  if (value == 0 || value > kImageCount || value < -kImageCount) return 0;
  *image = static_cast<int32_t>(value);
  return 1;
}

int ReadChoiceItem(char* item, ChoiceItem* choice) {
  if (IsOverlongItem(item)) return 0;
  TrimSpaces(item);
  char* action = item;
  uint8_t flip = TakeFacingPrefix(action, false);
  char* ratio = SplitAt(action, '-');
  if (ratio == nullptr || !IsNonEmptyDigits(action) || !IsNonEmptyDigits(ratio)) {
    if (ratio != nullptr) ratio[-1] = '-';  // the caller quotes the item whole
    return 0;
  }
  choice->flip = flip;
  choice->action = DecimalToInt(action);
  // "r12-30" gives flip 1, action 12 and ratio 300; the product is taken in 64 bits so that it
  // cannot overflow.
  choice->ratio = int64_t{DecimalToInt(ratio)} * 10;
  ratio[-1] = '-';
  return 1;
}

int ReadDislikeItem(char* item, DislikeItem* dislike) {
  if (IsOverlongItem(item)) return 0;
  TrimSpaces(item);
  // Work on a copy, so the item stays whole for the caller's message.
  char text[kItemLimit + 1];
  std::memcpy(text, item, std::strlen(item) + 1);
  char* action = text;
  uint8_t flip_mode = TakeFacingPrefix(action, true);
  char* level = SplitAt(action, '-');
  if (level == nullptr || !IsNonEmptyDigits(action)) return 0;
  char* previous = SplitAt(level, ':');
  if (!IsNonEmptyDigits(level)) return 0;
  uint8_t after_flip_mode = 0;
  int32_t after_action = 0;
  // "r5-3:*7" gives action 5 with mode 1, level 3 and previous action 7 with mode 2. An empty
  // part, as in "5-3:", counts as no previous action.
  if (previous != nullptr && *previous != '\0') {
    after_flip_mode = TakeFacingPrefix(previous, true);
    if (!IsNonEmptyDigits(previous)) return 0;
    after_action = DecimalToInt(previous);
  }
  *dislike = {DecimalToInt(action), flip_mode, DecimalToInt(level), after_action, after_flip_mode};
  return 1;
}

void ReadSignedValue(const char* cell, int32_t limit, int32_t* field) {
  if (IsOverlongCell(cell)) return;
  bool negative = cell[0] == '-';
  const char* digits = negative ? cell + 1 : cell;
  if (!IsAllDigits(digits)) return;
  int32_t value = DecimalToInt(digits);
  // The limit bounds the size before the sign is applied: with limit 100, both "100" and "-100"
  // are refused.
  if (value >= limit) return;
  *field = negative ? -value : value;
}

void ReadSameRatio(const char* cell, int32_t* field) {
  if (IsOverlongCell(cell) || !IsAllDigits(cell)) return;
  int64_t value = int64_t{DecimalToInt(cell)} * 10;
  // 214748364 is the largest value that still fits after the multiplication.
  if (value > INT32_MAX) return;
  *field = static_cast<int32_t>(value);
}

void ReadActionReference(const char* cell, int32_t* field) {
  if (IsOverlongCell(cell)) return;
  bool flipped = cell[0] == 'r' || cell[0] == 'R';
  const char* digits = flipped ? cell + 1 : cell;
  if (!IsAllDigits(digits)) return;
  int32_t value = DecimalToInt(digits);
  if (value > kActionCount) return;
  *field = flipped ? -value : value;
}
