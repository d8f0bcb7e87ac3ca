/*
 * Works byte by byte inside the caller's buffer and allocates nothing. NextToken keeps its place
 * in the caller's cursor, so separate texts can be split side by side. CountTokens follows the
 * same comma rule but leaves the text whole, so it must run before NextToken has cut it.
 */
#include "base/text_helpers.h"

#include <climits>
#include <cstring>

char* TrimSpaces(char* text) {
  if (text == nullptr || *text == '\0') return text;
  size_t end = std::strlen(text);
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  text[end] = '\0';
  size_t start = 0;
  while (start < end && IsWhiteSpace(text[start])) ++start;
  // The extra byte carries the terminator along; memmove, because the two ranges may overlap.
  if (start > 0) std::memmove(text, text + start, end - start + 1);
  return text;
}

void UpperCase(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

bool IsAllDigits(const char* text) {
  if (text == nullptr) return false;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

int32_t DecimalToInt(const char* text) {
  while (IsWhiteSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = (*text++ == '-');
  // Accumulate in 64 bits and stop growing once past the 32-bit range.
  int64_t value = 0;
  // One past INT32_MAX, so that -2147483648 is still reached exactly. A value below the cap gains
  // at most one more digit, which 64 bits hold easily.
  constexpr int64_t kCap = int64_t{INT32_MAX} + 1;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (value < kCap) value = value * 10 + (*text - '0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

char* NextToken(TokenCursor& cursor) {
  char* p = cursor.rest;
  if (p == nullptr) return nullptr;
  while (*p == ',') ++p;
  if (*p == '\0') {
    cursor.rest = p;
    return nullptr;
  }
  char* token = p;
  while (*p != '\0' && *p != ',') ++p;
  // Steps past the cut comma; at the end of the text `p` stays on the terminator, so the next call
  // returns null.
  if (*p == ',') *p++ = '\0';
  cursor.rest = p;
  return token;
}

int32_t CountTokens(const char* text) {
  int32_t count = 0;
  bool in_token = false;
  for (; *text != '\0'; ++text) {
    if (*text == ',') {
      in_token = false;
    } else if (!in_token) {
      in_token = true;
      ++count;
    }
  }
  return count;
}
