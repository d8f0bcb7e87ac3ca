// The grammar of one script cell or list item, without the loader's
// messages: each reader says whether the text has the column's form and
// gives the values it names, at full width, so the caller can check limits
// before anything is narrowed to its 16-bit field.
#pragma once

#include <cstdint>

struct ChoiceItem {
  uint8_t flip;
  int32_t action;
  int64_t ratio;  // ten times the written percentage
};

struct DislikeItem {
  int32_t action;
  uint8_t flip_mode;
  int32_t level;
  int32_t after_action;
  uint8_t after_flip_mode;
};

// An images item, trimmed and upper-cased in place: "[R]number". 1 when the
// image number is non-zero and within the image count either way.
int ReadImageItem(char* item, int32_t* image);

// A next, x_bound or y_bound item, "[r]action-ratio", trimmed in place.
// 1 when it has that form; the values are not range-checked.
int ReadChoiceItem(char* item, ChoiceItem* choice);

// A dislike item, "[r|*]action-level[:[r|*]previous]", trimmed in place.
// 1 when it has that form; the values are not range-checked.
int ReadDislikeItem(char* item, DislikeItem* dislike);

// Single-value columns, read exactly as written. Each sets the field only
// when the text has the column's form and fits its limit; otherwise the
// field keeps its value (0 in a fresh model).
void ReadSignedValue(const char* cell, int32_t limit, int32_t* field);  // "[-]digits", < limit
void ReadSameRatio(const char* cell, int32_t* field);                   // "digits", stored x10
void ReadActionReference(const char* cell, int32_t* field);             // "[r]digits", <= 101
