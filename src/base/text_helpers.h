// Small text helpers shared by the script loader, the settings reader and
// the private-profile files.
#pragma once

#include <cstdint>

// White space: space, tab, line feed, vertical tab, form feed, carriage
// return. Bytes of 128 and above never are. Inline, so that the platform's
// profile files share the rule without linking the rest; always, because a
// call per byte is most of what trimming and number reading cost.
[[gnu::always_inline]] inline bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Removes white space at the end, then at the start, in place; returns text.
char* TrimSpaces(char* text);

// Turns a to z into A to Z in place.
void UpperCase(char* text);

// False for null, true for empty, else true when every byte is 0 to 9.
bool IsAllDigits(const char* text);

// Leading white space, an optional sign, then digits up to the first other
// byte; no digits gives 0. Values beyond 32 bits saturate at INT32_MAX or
// INT32_MIN rather than wrapping, so an overlong number is never mistaken
// for a small one.
int32_t DecimalToInt(const char* text);

// Splits a text in place at commas; a run of commas is one separator and
// yields no empty token.
struct TokenCursor {
  char* rest;
};
char* NextToken(TokenCursor& cursor);
int32_t CountTokens(const char* text);
