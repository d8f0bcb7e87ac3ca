// Lines of the text files read and written as data (script tables, event
// files): LF ends a line, one CR right before it is dropped, and a last line
// without LF still counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LineCursor {
  std::string_view bytes;
  size_t next = 0;
  int32_t number = 0;  // 1-based number of the line last taken

  // Takes the next line; false at the end of the bytes.
  bool Next(std::string_view& line);
};

// Where a file broke its format: 1-based line number and what was wrong.
struct LineError {
  int32_t line = 0;
  std::string message;
};
