/*
 * Checks what ParseCommandLine makes of a list of arguments. Rows of a table go through one
 * parameterised test that builds the argument vector, parses it and compares action, settings file
 * and autostart, or only the action and error text when the row expects a usage error. The
 * character folder has a small table and loop of its own. The vectors hold the options alone, with
 * no program name in front, so parsing has to start at index 0.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One row of the table. The name becomes part of the generated test's name, so it must be unique
// and made of letters, digits and underscores.
struct OptionCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandAction action;
  const char* settings_file;  // expected; null for none
  // 1 for "on"; 0 stands both for "off" and for not given, and only the action tells these two
  // apart.
  int autostart;
  const char* error;  // expected text, for kUsageError
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OptionCase; without it a failing row would be printed as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineTest, ReadsTheActionAndItsValues) {
  const OptionCase& c = GetParam();
  std::vector<char*> arguments;
  // The cast only fits the literals to the char** parameter. They must not be written to, so the
  // parser may not edit its arguments in place.
  for (const char* argument : c.arguments) arguments.push_back(const_cast<char*>(argument));
  const CommandOptions options =
      ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  EXPECT_EQ(options.action, c.action);
  // Rows that expect an error leave the remaining expectations at null and 0, which say nothing
  // about the parsed options, so the comparison ends with the text.
  if (c.action == kUsageError) {
    EXPECT_STREQ(options.error, c.error);
    return;
  }
  // Presence is compared first; the text is compared only when both are there, so a missing name
  // is reported once.
  EXPECT_EQ(options.settings_file == nullptr, c.settings_file == nullptr);
  if (c.settings_file != nullptr && options.settings_file != nullptr) {
    EXPECT_STREQ(options.settings_file, c.settings_file);
  }
  // Checked whatever the action is: "--autostart on --version" must show the version and still
  // carry autostart 1.
  EXPECT_EQ(options.autostart, c.autostart);
}

// Together the rows fix the precedence: a usage error beats help, help beats version, and version
// beats setting autostart. "--settingsfile" guards against matching "--settings" as a mere prefix.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    testing::Values(
        OptionCase{"None", {}, kStartCat, nullptr, 0, ""},
        OptionCase{"Help", {"--help"}, kShowHelp, nullptr, 0, ""},
        OptionCase{"ShortHelp", {"-h"}, kShowHelp, nullptr, 0, ""},
        OptionCase{"Version", {"--version"}, kShowVersion, nullptr, 0, ""},
        OptionCase{"HelpWinsOverVersion", {"--version", "--help"}, kShowHelp, nullptr, 0, ""},
        OptionCase{"Settings", {"--settings", "a b.ini"}, kStartCat, "a b.ini", 0, ""},
        OptionCase{"SettingsJoined", {"--settings=x.ini"}, kStartCat, "x.ini", 0, ""},
        OptionCase{
            "LastSettingsWins", {"--settings", "1", "--settings", "2"}, kStartCat, "2", 0, ""},
        OptionCase{"AutostartOn", {"--autostart", "on"}, kSetAutostart, nullptr, 1, ""},
        OptionCase{"AutostartOffWithSettings",
                   {"--settings", "s.ini", "--autostart=off"},
                   kSetAutostart,
                   "s.ini",
                   0,
                   ""},
        OptionCase{"VersionWinsOverAutostart",
                   {"--autostart", "on", "--version"},
                   kShowVersion,
                   nullptr,
                   1,
                   ""},
        OptionCase{"Unknown", {"--colour"}, kUsageError, nullptr, 0, "unknown option '--colour'"},
        OptionCase{"UnknownLongerName",
                   {"--settingsfile", "x"},
                   kUsageError,
                   nullptr,
                   0,
                   "unknown option '--settingsfile'"},
        OptionCase{
            "ErrorWinsOverHelp", {"--help", "-x"}, kUsageError, nullptr, 0, "unknown option '-x'"},
        OptionCase{
            "Positional", {"cat.ini"}, kUsageError, nullptr, 0, "unexpected argument 'cat.ini'"},
        OptionCase{"SettingsWithoutFile",
                   {"--settings"},
                   kUsageError,
                   nullptr,
                   0,
                   "option '--settings' needs a file name"},
        OptionCase{"SettingsEmpty",
                   {"--settings="},
                   kUsageError,
                   nullptr,
                   0,
                   "option '--settings' needs a file name"},
        OptionCase{"AutostartWithoutValue",
                   {"--autostart"},
                   kUsageError,
                   nullptr,
                   0,
                   "option '--autostart' needs 'on' or 'off'"},
        OptionCase{"AutostartBadValue",
                   {"--autostart", "yes"},
                   kUsageError,
                   nullptr,
                   0,
                   "option '--autostart' takes 'on' or 'off', not 'yes'"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// The folder is only carried to start-up; an empty one is a usage error.
TEST(CommandLineCharacter, CarriesTheFolderOrRefusesAnEmptyOne) {
  struct Case {
    std::vector<const char*> arguments;
    const char* character;  // null: a usage error
  };
  const std::vector<Case> cases = {{{"--character", "my cat"}, "my cat"},
                                   {{"--character=c", "--settings", "s.ini"}, "c"},
                                   {{"--character"}, nullptr},
                                   {{"--character="}, nullptr}};
  for (const Case& c : cases) {
    std::vector<char*> arguments;
    for (const char* argument : c.arguments) arguments.push_back(const_cast<char*>(argument));
    const CommandOptions options =
        ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    // A missing value and an empty one after "=" must give the same message, so the row needs no
    // error text of its own.
    if (c.character == nullptr) {
      EXPECT_EQ(options.action, kUsageError);
      EXPECT_STREQ(options.error, "option '--character' needs a folder name");
    } else {
      EXPECT_EQ(options.action, kStartCat);
      EXPECT_STREQ(options.character, c.character);
    }
  }
}

}  // namespace
