/*
 * Checks the small text routines that work on C strings, and the random generator with its exact
 * sequence. Most tests run a table of inputs, with the edge cases in it: null, empty, high bytes
 * and numbers beyond 32 bits. Routines that take a writable buffer get a copy, so the table stays
 * intact for the failure messages. The generator test relies on the global state being untouched,
 * so nothing in the same process may draw or seed before it.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/random_source.h"

namespace {

// The parameter is a private copy to trim, and the result is turned into a string before that copy
// goes away.
std::string Trimmed(std::string text) { return TrimSpaces(text.data()); }

TEST(TrimSpaces, RemovesWhiteSpaceOnBothSides) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"  a b ", "a b"},
      {" \t\n\v\f\rx\r\n", "x"},
      {"    ", ""},
      {"\x80 a", "\x80 a"},  // a high byte is never white space
      {"a \xA0", "a \xA0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trimmed(c.in), c.out) << c.in;
  EXPECT_EQ(TrimSpaces(nullptr), nullptr);
}

TEST(UpperCase, TouchesOnlyLetters) {
  // The backquote, brace and at sign are the direct neighbours of the letter ranges, so a bound
  // that is off by one would change them.
  std::string text = "r16-az{`@Z\xE9";
  UpperCase(text.data());
  EXPECT_EQ(text, "R16-AZ{`@Z\xE9");
}

TEST(IsAllDigits, NullEmptyAndMixed) {
  EXPECT_FALSE(IsAllDigits(nullptr));
  // Empty text passes, so a caller that needs at least one digit must test for that itself.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("0123456789"));
  EXPECT_FALSE(IsAllDigits(" 1"));
  EXPECT_FALSE(IsAllDigits("-1"));
  EXPECT_FALSE(IsAllDigits("1a"));
}

// Reading stops at the first character that is no digit, and a sign must touch its number.
// 4294967301 is 2^32 + 5: it gives INT32_MAX, not 5.
TEST(DecimalToInt, ReadsLikeTheCLibraryButSaturates) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"  42", 42},
      {"+7", 7},
      {"-7", -7},
      {"12px", 12},
      {"- 5", 0},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999999999999", INT32_MIN},
      {"4294967301", INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalToInt(c.text), c.value) << c.text;
}

TEST(Tokens, RunsOfCommasYieldNoEmptyToken) {
  const struct {
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"", {}}, {",,,", {}}, {"1,,2", {"1", "2"}}, {",a, ,b,", {"a", " ", "b"}}, {"one", {"one"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountTokens(c.text.c_str()), static_cast<int32_t>(c.tokens.size())) << c.text;
    // Counting takes constant text, but the cursor needs a writable buffer. A token of one blank
    // is kept, so trimming is left to the caller.
    std::string buffer = c.text;
    TokenCursor cursor{buffer.data()};
    std::vector<std::string> tokens;
    while (char* token = NextToken(cursor)) tokens.emplace_back(token);
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
}

TEST(RandomSource, StartsAtStateOneAndFollowsTheGenerator) {
  EXPECT_EQ(random_state, 1u);  // before any seeding
  // state 1 * 214013 + 2531011 = 2745024, >> 16 = 41
  EXPECT_EQ(DrawRandom(), 41);
  EXPECT_EQ(DrawRandom(), 18467);
  EXPECT_EQ(DrawRandom(), 6334);
  SeedRandom(0xFFFFFFFFu);
  // Unsigned arithmetic wraps modulo 2^32 as the generator does. A draw is the 15 bits above the
  // low 16, so it lies between 0 and 32767.
  uint32_t expected = 0xFFFFFFFFu * 214013u + 2531011u;
  EXPECT_EQ(DrawRandom(), static_cast<int32_t>((expected >> 16) & 0x7FFF));
  EXPECT_EQ(random_state, expected);
}

}  // namespace
