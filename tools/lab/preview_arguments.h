// The preview commands' command lines: options (words beginning "--"), each
// at most once and in any order, around a fixed number of other words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lab/lab_arguments.h"
#include "lab/lab_commands.h"

struct PreviewCommand {
  std::string_view name;
  std::string_view wanted;  // the other words, as the usage names them
  size_t wanted_count;
};

// Takes one number in min..max as the value of option.
int TakeInt32(ArgumentCursor& cursor, std::string_view option, int64_t min, int64_t max,
              int32_t& value, std::FILE* err);

// Reads the ACTION word: an action number 1 to 101.
int ReadActionNumber(const PreviewCommand& command, std::string_view word, int32_t& action,
                     std::FILE* err);

int CheckOtherWords(const PreviewCommand& command, std::span<const std::string_view> others,
                    std::FILE* err);
// 1 the first time an option is seen; otherwise tells err and returns 0.
int NoteOption(const PreviewCommand& command, std::string_view option,
               std::vector<std::string_view>& given, std::FILE* err);
void TellUnknownOption(std::FILE* err, std::string_view command, std::string_view option);

// Reads every word: options through read_option (which takes their values
// from the cursor, or tells err and returns 0), the rest into others.
template <typename Request>
int ReadPreviewWords(const PreviewCommand& command, Words args, Request& request,
                     int (*read_option)(std::string_view, ArgumentCursor&, Request&, std::FILE*),
                     std::vector<std::string_view>& others, std::FILE* err) {
  std::vector<std::string_view> given;
  ArgumentCursor cursor{args};
  while (!cursor.Done()) {
    std::string_view word = cursor.Take();
    if (!word.starts_with("--")) {
      others.push_back(word);
    } else if (!NoteOption(command, word, given, err) || !read_option(word, cursor, request, err)) {
      return 0;
    }
  }
  return CheckOtherWords(command, others, err);
}
