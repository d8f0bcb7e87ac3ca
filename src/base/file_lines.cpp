#include "base/file_lines.h"

bool LineCursor::Next(std::string_view& line) {
  if (next >= bytes.size()) return false;
  size_t end = bytes.find('\n', next);
  bool ended = end != std::string_view::npos;
  line = bytes.substr(next, ended ? end - next : std::string_view::npos);
  next = ended ? end + 1 : bytes.size();
  ++number;
  // Only a CR that comes right before the LF belongs to the line ending.
  if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}
