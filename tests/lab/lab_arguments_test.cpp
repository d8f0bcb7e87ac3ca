/*
 * Pins how command-line words become numbers, first one word at a time through ParseNumber, then a
 * fixed count of words through TakeNumbers. The second takes its words from an ArgumentCursor and
 * writes its complaint to a stream, which the tests capture and compare whole.
 */
#include "lab/lab_arguments.h"

#include <gtest/gtest.h>

#include "lab/lab_test_helpers.h"

namespace {

TEST(LabArguments, ParseNumberIsStrict) {
  struct Case {
    std::string_view text;
    int64_t min, max;
    bool ok;
    int64_t value;
  };
  // Leading zeros are accepted, but a plus sign, blanks or trailing letters are not. The 20-digit
  // case exceeds even int64_t, so overflow must be refused and not wrapped into the range.
  const Case cases[] = {
      {"0", 0, 10, true, 0},
      {"10", 0, 10, true, 10},
      {"007", 0, 10, true, 7},
      {"-5", -10, 10, true, -5},
      {"4294967295", 0, 4294967295, true, 4294967295},
      {"11", 0, 10, false, 0},
      {"-1", 0, 10, false, 0},
      {"4294967296", 0, 4294967295, false, 0},
      {"99999999999999999999", 0, 4294967295, false, 0},
      {"", 0, 10, false, 0},
      {"-", -10, 10, false, 0},
      {"+5", 0, 10, false, 0},
      {" 5", 0, 10, false, 0},
      {"5 ", 0, 10, false, 0},
      {"5x", 0, 10, false, 0},
      {"--5", -10, 10, false, 0},
  };
  for (const Case& c : cases) {
    int64_t value = 0;
    EXPECT_EQ(ParseNumber(c.text, c.min, c.max, value), c.ok ? 1 : 0) << c.text;
    // The value is compared on success only; what a failed parse leaves there is not pinned.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(LabArguments, TakeNumbersNamesTheOptionInItsComplaint) {
  CapturedStream err;
  std::string_view words[] = {"5", "x"};
  ArgumentCursor cursor{words};
  int64_t values[2] = {};
  EXPECT_EQ(TakeNumbers(cursor, "--screen", 1, 100, values, err.file), 0);
  EXPECT_EQ(err.Text(), "tazu-lab: --screen: \"x\" is not a whole number from 1 to 100\n");

  CapturedStream short_err;
  // The span holds just the "5", so the words run out before the array of two is full.
  ArgumentCursor short_cursor{std::span(words, 1)};
  EXPECT_EQ(TakeNumbers(short_cursor, "--screen", 1, 100, values, short_err.file), 0);
  EXPECT_EQ(short_err.Text(), "tazu-lab: --screen needs 2 values\n");
}

}  // namespace
