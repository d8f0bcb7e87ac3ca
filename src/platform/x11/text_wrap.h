// Breaking a text into lines that fit a width, for message boxes. Widths
// come from a measuring function, so the rule is tested without fonts.
#pragma once

#include <string_view>
#include <vector>

struct TextMeasure {
  int (*width)(const void* context, std::string_view text);
  const void* context;
};

// Lines of at most `max_width` pixels (views into `text`): breaks at line
// feeds (a carriage return before one is dropped), then at spaces; a word
// wider than the line is cut between characters, never inside a UTF-8
// sequence. Spaces at a break are dropped.
std::vector<std::string_view> WrapText(std::string_view text, int max_width,
                                       const TextMeasure& measure);

// The widest of the lines.
int WidestLine(const std::vector<std::string_view>& lines, const TextMeasure& measure);
