#include "base/message_buffer.h"

#include <cstdarg>
#include <cstdio>

void ComposeMessage(MessageBuffer& buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // vsnprintf cuts an overlong message (a long quoted item) at the buffer.
  std::vsnprintf(buffer.text, sizeof buffer.text, format, arguments);
  va_end(arguments);
}
