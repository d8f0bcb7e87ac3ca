// The script's text limits and the buffer its loader and checker compose
// their messages in.
#pragma once

inline constexpr int kMessageLength = 80;
inline constexpr int kCellLimit = 199;
inline constexpr int kItemLimit = 99;

// The loader's message: at most 80 characters, the last one composed wins.
struct MessageBuffer {
  char text[kMessageLength + 1];
};
void ComposeMessage(MessageBuffer& buffer, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
