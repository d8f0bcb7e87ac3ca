/*
 * Supplies the checks behind ReadPreviewWords: options are noted as they are met, and the
 * remaining words are counted once all have been read. Each check tells its own message, so a
 * caller that gets 0 only has to return.
 */
#include "lab/preview_arguments.h"

#include "script/action_model.h"

int TakeInt32(ArgumentCursor& cursor, std::string_view option, int64_t min, int64_t max,
              int32_t& value, std::FILE* err) {
  int64_t taken = 0;
  if (!TakeNumbers(cursor, option, min, max, std::span(&taken, 1), err)) return 0;
  // The cast keeps the value only if min..max lies within 32 bits, which is up to the caller.
  value = static_cast<int32_t>(taken);
  return 1;
}

int CheckOtherWords(const PreviewCommand& command, std::span<const std::string_view> others,
                    std::FILE* err) {
  std::string name(command.name);
  if (others.size() < command.wanted_count) {
    TellUsageError(err, name + " needs " + std::string(command.wanted));
    return 0;
  }
  if (others.size() > command.wanted_count) {
    // Names the first surplus word: with two wanted and three given, that is others[2].
    TellUsageError(err, name + ": unexpected word " + std::string(others[command.wanted_count]));
    return 0;
  }
  return 1;
}

int NoteOption(const PreviewCommand& command, std::string_view option,
               std::vector<std::string_view>& given, std::FILE* err) {
  // Runs before the option's values are read, so a repeated option is refused whatever follows it.
  for (std::string_view seen : given) {
    if (seen != option) continue;
    TellUsageError(err, std::string(command.name) + ": " + std::string(option) + " given twice");
    return 0;
  }
  given.push_back(option);
  return 1;
}

void TellUnknownOption(std::FILE* err, std::string_view command, std::string_view option) {
  TellUsageError(err, std::string(command) + ": unknown option " + std::string(option));
}

int ReadActionNumber(const PreviewCommand& command, std::string_view word, int32_t& action,
                     std::FILE* err) {
  int64_t number = 0;
  // The bound is the action count itself, so an accepted number less one can index a table of that
  // many actions.
  if (!ParseNumber(word, 1, kActionCount, number)) {
    TellUsageError(err, std::string(command.name) + ": ACTION \"" + std::string(word) +
                            "\" is not a whole number from 1 to " + std::to_string(kActionCount));
    return 0;
  }
  action = static_cast<int32_t>(number);
  return 1;
}
