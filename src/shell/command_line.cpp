/*
 * Turns the arguments into CommandOptions. ReadArgument stores values at once but only notes help,
 * version and autostart in Seen; ParseCommandLine chooses the action from those notes after the
 * last argument. The first error ends the reading with kUsageError and a message. File and folder
 * names stay pointers into the arguments, which must therefore outlive the options.
 */
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

// Where the options seen so far point; the action is settled at the end.
struct Seen {
  bool help = false;
  bool version = false;
  bool autostart = false;
};

// format needs exactly one %s, for argument; a long text is cut to fit options.error.
void Fail(CommandOptions& options, const char* format, const char* argument) {
  options.action = kUsageError;
  std::snprintf(options.error, sizeof options.error, format, argument);
}

// "--name VALUE" or "--name=VALUE"; null when `argument` is not the option.
// `index` moves past a separate value.
const char* OptionValue(const char* name, int count, char* const* arguments, int& index,
                        bool& missing) {
  const char* argument = arguments[index];
  const size_t length = std::strlen(name);
  missing = false;
  if (std::strncmp(argument, name, length) != 0) return nullptr;
  // "--settings=" gives an empty string here, not null, so the caller can tell it from another
  // option.
  if (argument[length] == '=') return argument + length + 1;
  // The name is only a prefix of a longer word, as in "--settingsfile".
  if (argument[length] != '\0') return nullptr;
  if (index + 1 >= count) {
    missing = true;
    return nullptr;
  }
  // The next argument is taken whatever it looks like: "--settings --help" names a file "--help".
  return arguments[++index];
}

// An option whose value names a file or a folder, which may not be empty.
struct PathOption {
  const char* name;
  const char* missing_format;  // the error, with the option's name for %s
  const char** target;
};
enum class Match { kNotThisOption, kTaken, kFailed };

// If an option is repeated, the last value wins.
Match ReadPathOption(const PathOption& option, CommandOptions& options, int count,
                     char* const* arguments, int& index) {
  bool missing = false;
  const char* value = OptionValue(option.name, count, arguments, index, missing);
  if (value != nullptr && value[0] != '\0') {
    *option.target = value;
    return Match::kTaken;
  }
  // Past this line the value is either missing or empty, and both get the same error.
  if (value == nullptr && !missing) return Match::kNotThisOption;
  Fail(options, option.missing_format, option.name);
  return Match::kFailed;
}

// One argument (with its value); false once an error is recorded.
bool ReadArgument(CommandOptions& options, Seen& seen, int count, char* const* arguments,
                  int& index) {
  const char* argument = arguments[index];
  if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
    seen.help = true;
    return true;
  }
  if (std::strcmp(argument, "--version") == 0) {
    seen.version = true;
    return true;
  }
  const PathOption path_options[] = {
      {"--settings", "option '%s' needs a file name", &options.settings_file},
      {"--character", "option '%s' needs a folder name", &options.character},
  };
  for (const PathOption& path_option : path_options) {
    const Match match = ReadPathOption(path_option, options, count, arguments, index);
    // A failure has already recorded its message, so only the result is passed on.
    if (match != Match::kNotThisOption) return match == Match::kTaken;
  }
  bool missing = false;
  if (const char* value = OptionValue("--autostart", count, arguments, index, missing)) {
    seen.autostart = true;
    if (std::strcmp(value, "on") == 0 || std::strcmp(value, "off") == 0) {
      // The second letter tells "on" from "off".
      options.autostart = value[1] == 'n';
      return true;
    }
    Fail(options, "option '--autostart' takes 'on' or 'off', not '%s'", value);
    return false;
  }
  if (missing) {
    Fail(options, "option '%s' needs 'on' or 'off'", "--autostart");
    return false;
  }
  Fail(options, argument[0] == '-' ? "unknown option '%s'" : "unexpected argument '%s'", argument);
  return false;
}

}  // namespace

CommandOptions ParseCommandLine(int count, char* const* arguments) {
  CommandOptions options{kStartCat, nullptr, nullptr, 0, ""};
  Seen seen;
  // Begins at 0, so the program's own name must not be among the arguments; it would be reported
  // as unexpected.
  for (int index = 0; index < count; ++index) {
    if (!ReadArgument(options, seen, count, arguments, index)) return options;
  }
  // Help outranks version, and version outranks autostart: "--autostart on --help" prints the help
  // and changes nothing.
  if (seen.help) {
    options.action = kShowHelp;
  } else if (seen.version) {
    options.action = kShowVersion;
  } else if (seen.autostart) {
    options.action = kSetAutostart;
  }
  return options;
}
