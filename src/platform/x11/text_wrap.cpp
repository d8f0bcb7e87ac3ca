/*
 * Breaks text into lines by measuring prefixes of it. WrapText splits at line feeds and hands each
 * paragraph to WrapParagraph, which cuts at the last space that fits and turns to FittingPrefix
 * when even the first word is too wide. The resulting lines are views, so the caller's text has to
 * outlive them.
 */
#include "platform/x11/text_wrap.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int Width(const TextMeasure& measure, std::string_view text) {
  return measure.width(measure.context, text);
}

// The longest prefix of `text` (at least one character) that fits.
size_t FittingPrefix(std::string_view text, int max_width, const TextMeasure& measure) {
  // The first character is taken without measuring, so even a width of 0 consumes something and
  // the loop in WrapParagraph ends.
  size_t end = 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  size_t fits = end;
  while (end < text.size()) {
    size_t next = end + 1;
    while (next < text.size() && IsContinuationByte(text[next])) ++next;
    if (Width(measure, text.substr(0, next)) > max_width) break;
    fits = end = next;
  }
  return fits;
}

std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

void WrapParagraph(std::string_view paragraph, int max_width, const TextMeasure& measure,
                   std::vector<std::string_view>& lines) {
  if (paragraph.empty()) {
    // A blank line in the text stays a line of its own: "a\n\nb" gives three.
    lines.push_back(paragraph);
    return;
  }
  while (!paragraph.empty()) {
    if (Width(measure, paragraph) <= max_width) {
      lines.push_back(TrimTrailingSpaces(paragraph));
      return;
    }
    // The last space that still leaves a fitting line before it.
    size_t cut = std::string_view::npos;
    // At 10 pixels a character and a width of 50, "aa bb cc" fits up to the space at 2 (20) and
    // the one at 5 (50), so the line is "aa bb" and "cc" is left.
    for (size_t space = paragraph.find(' '); space != std::string_view::npos;
         space = paragraph.find(' ', space + 1)) {
      if (Width(measure, TrimTrailingSpaces(paragraph.substr(0, space))) > max_width) break;
      cut = space;
    }
    std::string_view line = cut == std::string_view::npos
                                ? paragraph.substr(0, FittingPrefix(paragraph, max_width, measure))
                                : TrimTrailingSpaces(paragraph.substr(0, cut));
    // A paragraph that begins with spaces can be cut at 0. The empty line is dropped, and the loop
    // below still moves on by removing those spaces.
    if (!line.empty()) lines.push_back(line);
    paragraph.remove_prefix(cut == std::string_view::npos ? line.size() : cut);
    while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
  }
}

}  // namespace

std::vector<std::string_view> WrapText(std::string_view text, int max_width,
                                       const TextMeasure& measure) {
  std::vector<std::string_view> lines;
  while (true) {
    size_t end = text.find('\n');
    std::string_view paragraph = text.substr(0, end);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    WrapParagraph(paragraph, max_width, measure, lines);
    // Tested after wrapping, so text that ends in a line feed gets a last empty line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

int WidestLine(const std::vector<std::string_view>& lines, const TextMeasure& measure) {
  int widest = 0;
  for (std::string_view line : lines) {
    int width = Width(measure, line);
    if (width > widest) widest = width;
  }
  return widest;
}
