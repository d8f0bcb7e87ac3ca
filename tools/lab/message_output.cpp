/*
 * Writes message texts as single lines to a stream that the running command sets through a shared
 * pointer, and drops them while it is null.
 */
#include "lab/message_output.h"

#include <string>

std::FILE* lab_message_stream = nullptr;

void WriteMessageLine(std::FILE* stream, const char* text) {
  if (stream == nullptr) return;
  std::string line;
  for (const char* c = text ? text : ""; *c != '\0'; ++c) {
    auto byte = static_cast<unsigned char>(*c);
    bool control = byte < 32 || byte == 127;
    if (control && *c != '\t') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      line += "\\x";
      // The high half of the byte comes first, so a line feed (10) becomes \x0A.
      line.push_back(kHex[byte >> 4]);
      line.push_back(kHex[byte & 15]);
    } else {
      line.push_back(*c);
    }
  }
  line.push_back('\n');
  std::fputs(line.c_str(), stream);
}
