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
  if (argument[length] == '=') return argument + length + 1;
  if (argument[length] != '\0') return nullptr;
  if (index + 1 >= count) {
    missing = true;
    return nullptr;
  }
  return arguments[++index];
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
  bool missing = false;
  if (const char* file = OptionValue("--settings", count, arguments, index, missing)) {
    if (file[0] != '\0') {
      options.settings_file = file;
      return true;
    }
    missing = true;
  }
  if (missing) {
    Fail(options, "option '%s' needs a file name", "--settings");
    return false;
  }
  if (const char* folder = OptionValue("--character", count, arguments, index, missing)) {
    if (folder[0] != '\0') {
      options.character = folder;
      return true;
    }
    missing = true;
  }
  if (missing) {
    Fail(options, "option '%s' needs a folder name", "--character");
    return false;
  }
  if (const char* value = OptionValue("--autostart", count, arguments, index, missing)) {
    seen.autostart = true;
    if (std::strcmp(value, "on") == 0 || std::strcmp(value, "off") == 0) {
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
  for (int index = 0; index < count; ++index) {
    if (!ReadArgument(options, seen, count, arguments, index)) return options;
  }
  if (seen.help) {
    options.action = kShowHelp;
  } else if (seen.version) {
    options.action = kShowVersion;
  } else if (seen.autostart) {
    options.action = kSetAutostart;
  }
  return options;
}
