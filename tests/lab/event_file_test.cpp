/*
 * Feeds short event texts to ParseEventFile and compares the events, or the line number and
 * message of a failure, with exact expectations. Accepted texts go through Parse, which flattens
 * each LabEvent into a tuple so that gtest can compare and print whole lists. Rejected texts call
 * the parser directly, because Parse expects success.
 */
#include "lab/event_file.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using EventValues = std::tuple<int32_t, EventKind, int32_t, int32_t, uint32_t>;

// A failed parse is recorded with EXPECT_TRUE, which does not end the test, so the comparison in
// the caller still runs on whatever events holds.
std::vector<EventValues> Parse(std::string_view bytes, int32_t ticks = 10) {
  std::vector<LabEvent> events;
  LineError error;
  EXPECT_TRUE(ParseEventFile(bytes, ticks, events, error)) << error.line << ": " << error.message;
  std::vector<EventValues> values;
  for (const LabEvent& e : events) values.emplace_back(e.tick, e.kind, e.x, e.y, e.key_flags);
  return values;
}

TEST(EventFile, ReadsEachKind) {
  // Values that a form does not carry read as zero: a press has no flags, a release neither
  // position nor flags.
  EXPECT_EQ(Parse("1 press 10 -20\n2 move -32768 32767 1\n3 release\n"),
            (std::vector<EventValues>{{1, PressEvent, 10, -20, 0},
                                      {2, MoveEvent, -32768, 32767, 1},
                                      {3, ReleaseEvent, 0, 0, 0}}));
  // The last line needs no line feed, and the flags use all 32 bits unsigned: 4294967295 is 2^32 -
  // 1.
  EXPECT_EQ(Parse("4 move 0 0 4294967295"),
            (std::vector<EventValues>{{4, MoveEvent, 0, 0, 4294967295u}}));
}

TEST(EventFile, SkipsCommentsBlankLinesAndExtraSpace) {
  // Spaces, tabs and a carriage return before the line feed all count as blank, also in front of
  // the # of a comment.
  EXPECT_EQ(Parse("# drag\n\n  \t\r\n\t5  press\t1 2 \r\n  # done\n"),
            (std::vector<EventValues>{{5, PressEvent, 1, 2, 0}}));
  EXPECT_TRUE(Parse("").empty());
}

TEST(EventFile, OrdersByTickKeepingFileOrderWithinATick) {
  // The sort must be stable: release comes before move at tick 3 because it does so in the text,
  // although other ticks stand between them.
  EXPECT_EQ(Parse("3 release\n1 press 5 5\n3 move 1 1 0\n1 move 2 2 1\n"),
            (std::vector<EventValues>{{1, PressEvent, 5, 5, 0},
                                      {1, MoveEvent, 2, 2, 1},
                                      {3, ReleaseEvent, 0, 0, 0},
                                      {3, MoveEvent, 1, 1, 0}}));
}

TEST(EventFile, ReportsBadLinesWithTheirNumber) {
  const std::string kForms = "an event is \"T press X Y\", \"T move X Y FLAGS\" or \"T release\"";
  struct Case {
    std::string line;
    std::string message;
  };
  const Case cases[] = {
      {"0 release", "tick \"0\" is not a whole number from 1 to 10"},
      {"11 release", "tick \"11\" is not a whole number from 1 to 10"},
      {"-1 release", "tick \"-1\" is not a whole number from 1 to 10"},
      {"x release", "tick \"x\" is not a whole number from 1 to 10"},
      {"1 jump", kForms},
      {"1", kForms},
      {"1 press 1", kForms},
      {"1 press 1 2 3", kForms},
      {"1 move 1 2", kForms},
      {"1 release now", kForms},
      {"1 Press 1 2", kForms},
      {"1 press 32768 0", "x \"32768\" is not a whole number from -32768 to 32767"},
      {"1 press 0 -32769", "y \"-32769\" is not a whole number from -32768 to 32767"},
      {"1 press +1 0", "x \"+1\" is not a whole number from -32768 to 32767"},
      {"1 move 0 0 -1", "flags \"-1\" is not a whole number from 0 to 4294967295"},
      {"1 move 0 0 4294967296", "flags \"4294967296\" is not a whole number from 0 to 4294967295"},
      {"1 move 0 0 0x1", "flags \"0x1\" is not a whole number from 0 to 4294967295"},
  };
  for (const Case& c : cases) {
    std::vector<LabEvent> events;
    LineError error;
    EXPECT_FALSE(ParseEventFile("# first\n1 release\n" + c.line + "\n", 10, events, error))
        << c.line;
    EXPECT_EQ(error.line, 3) << c.line;
    EXPECT_EQ(error.message, c.message) << c.line;
  }
}

TEST(EventFile, NoTickIsInRangeOfAnEmptyRun) {
  std::vector<LabEvent> events;
  LineError error;
  // With 0 ticks the range runs from 1 to 0 and is empty, so even the lowest tick number fails.
  EXPECT_FALSE(ParseEventFile("1 release\n", 0, events, error));
  EXPECT_EQ(error.line, 1);
}

}  // namespace
