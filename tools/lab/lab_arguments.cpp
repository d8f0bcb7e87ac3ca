/*
 * Reads the values of command line options and tells the first mistake on err. TakeNumbers and
 * TakeWord ask Done before each Take, because Take indexes the words directly, and both advance
 * the caller's cursor past what they took.
 */
#include "lab/lab_arguments.h"

#include <string>

int ParseNumber(std::string_view text, int64_t min, int64_t max, int64_t& value) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return 0;
  // Any value past 19 digits is beyond every range asked for.
  if (text.size() > 18) return 0;
  // At most 18 digits get this far, so the magnitude stays below 10^18 and neither it nor its
  // negation can overflow.
  int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    magnitude = magnitude * 10 + (c - '0');
  }
  int64_t number = negative ? -magnitude : magnitude;
  if (number < min || number > max) return 0;
  // Stored only once every check has passed, so a failed call leaves value as it was.
  value = number;
  return 1;
}

int TakeNumbers(ArgumentCursor& cursor, std::string_view option, int64_t min, int64_t max,
                std::span<int64_t> values, std::FILE* err) {
  for (int64_t& value : values) {
    if (cursor.Done()) {
      TellUsageError(err, std::string(option) + " needs " + std::to_string(values.size()) +
                              (values.size() == 1 ? " value" : " values"));
      return 0;
    }
    std::string_view word = cursor.Take();
    // Numbers taken before a bad one are already in values when this fails.
    if (!ParseNumber(word, min, max, value)) {
      TellUsageError(err, std::string(option) + ": \"" + std::string(word) +
                              "\" is not a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max));
      return 0;
    }
  }
  return 1;
}

int TakeWord(ArgumentCursor& cursor, std::string_view option, std::string_view& value,
             std::FILE* err) {
  if (cursor.Done()) {
    TellUsageError(err, std::string(option) + " needs a value");
    return 0;
  }
  value = cursor.Take();
  return 1;
}

void TellUsageError(std::FILE* err, std::string_view message) {
  // A string_view need not end in a null byte, so the length is passed as the precision.
  std::fprintf(err, "tazu-lab: %.*s\n", static_cast<int>(message.size()), message.data());
}
