// Strict reading of a command's words: every value is checked, and every
// mistake is a usage error told on err as one line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

struct ArgumentCursor {
  std::span<const std::string_view> words;
  size_t next = 0;

  bool Done() const { return next >= words.size(); }
  std::string_view Take() { return words[next++]; }
};

// 1 when text is an optional '-' and then only digits, of a value in min..max.
int ParseNumber(std::string_view text, int64_t min, int64_t max, int64_t& value);

// Takes values.size() numbers, each in min..max, as the values of option.
int TakeNumbers(ArgumentCursor& cursor, std::string_view option, int64_t min, int64_t max,
                std::span<int64_t> values, std::FILE* err);
// Takes the one word that follows option.
int TakeWord(ArgumentCursor& cursor, std::string_view option, std::string_view& value,
             std::FILE* err);

// Writes "tazu-lab: " and the message as one line.
void TellUsageError(std::FILE* err, std::string_view message);
