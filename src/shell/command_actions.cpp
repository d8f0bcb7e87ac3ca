/*
 * Carries out a parsed command that ends after printing or changing the autostart entry.
 * RunCommandAction picks the work by the action, and each branch hands its text to PrintForUser,
 * with 0 for results and 1 for errors, then returns the exit code.
 */
#include "shell/command_actions.h"

#include <cstdio>

#include "platform/program_start.h"
#include "settings/settings.h"

namespace {

constexpr char kUsage[] =
    "Usage: tazu [OPTION]...\n"
    "A cat that wanders over the desktop; right click or double click it for its menu.\n"
    "\n"
    "  --settings FILE     read the settings from FILE and save them there,\n"
    "                      instead of the usual tazu.ini\n"
    "  --character DIR     start with the character in folder DIR (its script.tsv,\n"
    "                      sheet.bmp, mask.bmp, about.txt) instead of the built-in cat\n"
    "  --autostart on|off  start the cat with the desktop session (with the\n"
    "                      --settings given here), or no longer\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n";

int ShowUsageError(const char* error) {
  char text[256];
  // A long error is cut to fit the buffer, and the closing hint is then lost first.
  std::snprintf(text, sizeof text, "tazu: %s\nTry 'tazu --help' for more information.\n", error);
  PrintForUser(1, text);
  return 2;
}

// A settings file named here is named in full in the entry, since the
// session starts the program in a directory of its own choosing.
int ChangeAutostart(const CommandOptions& options) {
  // Stays null when no settings file was named on the command line.
  const char* settings = nullptr;
  if (options.settings_file != nullptr) {
    if (!UseSettingsFile(options.settings_file)) {
      PrintForUser(1, "tazu: the settings file's name is too long\n");
      return 1;
    }
    // UseSettingsFile has just built the full name here; the option's own text may be relative.
    settings = settings_path;
  }
  // Filled by SetAutostart and printed either way: as the reason after a failure, as the place
  // after a success.
  char where[320];
  char text[400];
  if (!SetAutostart(options.autostart, settings, where, sizeof where)) {
    std::snprintf(text, sizeof text, "tazu: the autostart entry could not be changed: %s\n", where);
    PrintForUser(1, text);
    return 1;
  }
  std::snprintf(text, sizeof text,
                options.autostart ? "Tazu now starts with the desktop session (%s).\n"
                                  : "Tazu no longer starts with the desktop session (%s).\n",
                where);
  PrintForUser(0, text);
  return 0;
}

}  // namespace

int RunCommandAction(const CommandOptions& options) {
  switch (options.action) {
    case kShowHelp:
      PrintForUser(0, kUsage);
      return 0;
    case kShowVersion:
      // Joined by the compiler, so TAZU_VERSION has to be a string literal.
      PrintForUser(0, "tazu " TAZU_VERSION "\n");
      return 0;
    case kSetAutostart:
      return ChangeAutostart(options);
    case kUsageError:
      return ShowUsageError(options.error);
    // Starting the cat needs nothing from here, so it just yields 0.
    case kStartCat:
      break;
  }
  return 0;
}
