/*
 * Breaks text into lines by pixel width, using a made-up font of fixed width so that the expected
 * breaks can be counted by hand. WrapText and WidestLine reach the font through the TextMeasure
 * callback, and Wrap copies the resulting views into strings for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/x11/text_wrap.h"

namespace {

// Every character is 10 pixels wide; a UTF-8 sequence counts as one.
int FixedWidth(const void*, std::string_view text) {
  int width = 0;
  for (char c : text) {
    // UTF-8 continuation bytes have 10 as their top bits and add nothing, so the two bytes C3 A9
    // measure 10, not 20.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
  }
  return width;
}

const TextMeasure kFixed{FixedWidth, nullptr};

std::vector<std::string> Wrap(std::string_view text, int width) {
  std::vector<std::string> lines;
  for (std::string_view line : WrapText(text, width, kFixed)) lines.emplace_back(line);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(X11TextWrap, BreaksAtSpacesAndLineFeeds) {
  struct Case {
    const char* text;
    int width;
    Lines lines;
  };
  // "Out of memory" has 13 characters and so needs 130: it just fits there and breaks at 120.
  // Spaces at a break are dropped, and empty text still gives one empty line.
  const Case cases[] = {
      {"Out of memory", 200, {"Out of memory"}},
      {"Out of memory", 130, {"Out of memory"}},
      {"Out of memory", 120, {"Out of", "memory"}},
      {"Out of memory", 60, {"Out of", "memory"}},
      {"one  two", 40, {"one", "two"}},
      {"first\nsecond line", 200, {"first", "second line"}},
      {"dos\r\nline", 200, {"dos", "line"}},
      {"gap\n\nafter", 200, {"gap", "", "after"}},
      {"", 200, {""}},
      {"trailing   ", 200, {"trailing"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text;
}

TEST(X11TextWrap, AWordWiderThanTheLineIsCutBetweenCharacters) {
  EXPECT_EQ(Wrap("abcdefgh", 30), (Lines{"abc", "def", "gh"}));
  // The long word first moves to a line of its own and is cut only there, so "ab" is not filled up
  // with "c".
  EXPECT_EQ(Wrap("ab cdefgh", 30), (Lines{"ab", "cde", "fgh"}));
  EXPECT_EQ(Wrap("wide", 5), (Lines{"w", "i", "d", "e"})) << "at least one character a line";
}

TEST(X11TextWrap, NeverSplitsAUtf8Sequence) {
  Lines lines = Wrap("\xC3\xA9\xC3\xA9\xC3\xA9", 20);
  EXPECT_EQ(lines, (Lines{"\xC3\xA9\xC3\xA9", "\xC3\xA9"}));
}

TEST(X11TextWrap, WidestLineMeasuresEveryLine) {
  std::vector<std::string_view> lines{"ab", "abcd", ""};
  EXPECT_EQ(WidestLine(lines, kFixed), 40);
  EXPECT_EQ(WidestLine({}, kFixed), 0);
}

}  // namespace
