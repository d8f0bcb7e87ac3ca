#include "platform/profile/profile_text.h"

#include <cstddef>

#include "base/text_helpers.h"

namespace {

enum class LineKind { Other, Section, Key };

// One line of the text: where it starts, where its content ends (before the
// line ending), where the next line starts, and what it holds.
struct ProfileLine {
  size_t begin;
  size_t content_end;
  size_t end;
  LineKind kind;
  std::string_view name;   // the section's or the key's name, trimmed
  std::string_view value;  // a key's value, trimmed
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

void Classify(std::string_view content, ProfileLine& line) {
  std::string_view text = Trim(content);
  line.kind = LineKind::Other;
  if (text.empty() || text.front() == ';') return;
  if (text.front() == '[') {
    std::string_view name = text.substr(1);
    line.kind = LineKind::Section;
    line.name = Trim(name.substr(0, name.find(']')));
    return;
  }
  size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  line.kind = LineKind::Key;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
}

// The line starting at `begin`; a UTF-8 byte order mark opening the text is
// not part of its first line's content.
ProfileLine LineAt(std::string_view text, size_t begin) {
  ProfileLine line{begin, text.size(), text.size(), LineKind::Other, {}, {}};
  size_t feed = text.find('\n', begin);
  if (feed != std::string_view::npos) {
    line.end = feed + 1;
    line.content_end = feed > begin && text[feed - 1] == '\r' ? feed - 1 : feed;
  }
  size_t start = begin == 0 && text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : begin;
  if (start > line.content_end) start = line.content_end;
  Classify(text.substr(start, line.content_end - start), line);
  return line;
}

// Walks the lines, knowing for each whether it lies in a section of the
// wanted name.
struct LineWalk {
  std::string_view text;
  std::string_view section;
  size_t next = 0;
  bool in_section = false;
  ProfileLine line{};

  bool Advance() {
    if (next >= text.size()) return false;
    line = LineAt(text, next);
    next = line.end;
    if (line.kind == LineKind::Section) in_section = SameName(line.name, section);
    return true;
  }
  bool IsKey(std::string_view key) const {
    return in_section && line.kind == LineKind::Key && SameName(line.name, key);
  }
};

// The line ending the text already uses; a new text gets a line feed.
std::string_view LineEnding(std::string_view text) {
  size_t feed = text.find('\n');
  return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

bool IsBlank(std::string_view text, const ProfileLine& line) {
  return Trim(text.substr(line.begin, line.content_end - line.begin)).empty();
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

// Where a new key goes in the first section of that name: after the
// section's last line that is not blank, so blank lines before the next
// section stay there. npos when there is no such section.
size_t InsertionPoint(std::string_view text, std::string_view section) {
  LineWalk walk{text, Trim(section)};
  size_t point = std::string_view::npos;
  bool seen = false;
  while (walk.Advance()) {
    if (walk.line.kind == LineKind::Section && seen) break;
    if (!walk.in_section) continue;
    seen = true;
    if (!IsBlank(text, walk.line)) point = walk.line.end;
  }
  return point;
}

void InsertLine(std::string& text, size_t point, std::string_view line) {
  std::string ending(LineEnding(text));
  std::string piece;
  if (point > 0 && text[point - 1] != '\n') piece += ending;
  piece += line;
  piece += ending;
  text.insert(point, piece);
}

template <typename Drop>
void RemoveLines(std::string& text, std::string_view section, Drop drop) {
  std::string kept;
  LineWalk walk{text, Trim(section)};
  while (walk.Advance()) {
    if (!drop(walk)) kept.append(text, walk.line.begin, walk.line.end - walk.line.begin);
  }
  text = std::move(kept);
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  std::string_view name = Trim(key);
  LineWalk walk{text, Trim(section)};
  while (walk.Advance()) {
    if (walk.IsKey(name)) return walk.line.value;
  }
  return std::nullopt;
}

void SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value) {
  std::string_view name = Trim(key);
  std::string line = KeyLine(name, value);
  LineWalk walk{text, Trim(section)};
  while (walk.Advance()) {
    if (!walk.IsKey(name)) continue;
    text.replace(walk.line.begin, walk.line.content_end - walk.line.begin, line);
    return;
  }
  size_t point = InsertionPoint(text, section);
  if (point != std::string_view::npos) {
    InsertLine(text, point, line);
    return;
  }
  InsertLine(text, text.size(), "[" + std::string(Trim(section)) + "]");
  InsertLine(text, text.size(), line);
}

void DeleteProfileKey(std::string& text, std::string_view section, std::string_view key) {
  std::string_view name = Trim(key);
  RemoveLines(text, section, [name](const LineWalk& walk) { return walk.IsKey(name); });
}

void DeleteProfileSection(std::string& text, std::string_view section) {
  RemoveLines(text, section, [](const LineWalk& walk) { return walk.in_section; });
}
