// The check command on scripts with known faults: the messages start-up
// would show, in order, and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "lab/lab_commands.h"
#include "lab/lab_test_helpers.h"
#include "script/script_loader.h"
#include "support/recorded_boxes.h"

namespace {

// The message boxes are kept apart from the two streams, so a test can tell what the loader
// reports from what the command itself writes.
struct CheckRun {
  int exit_code;
  std::vector<std::string> messages;
  std::string out;
  std::string err;
};

CheckRun Check(const std::vector<std::string>& args) {
  // The views point into the strings of args, which outlive the call to RunCheck.
  std::vector<std::string_view> words(args.begin(), args.end());
  CapturedStream out, err;
  // The recorded boxes outlast a single run, so without clearing them the messages of an earlier
  // check would be counted in this one.
  ClearRecordedBoxes();
  int exit_code = RunCheck(words, out.file, err.file);
  return {exit_code, RecordedTexts(), out.Text(), err.Text()};
}

// The path goes after the options, as the command's last word. The options are taken by value so
// that appending it leaves the caller's list alone.
CheckRun CheckScriptFile(const QuietScript& script, std::vector<std::string> options = {}) {
  options.push_back(WriteTempFile("check.tsv", script.File()));
  return Check(options);
}

TEST(LabCheck, AQuietScriptShowsNothing) {
  QuietScript quiet;
  CheckRun run = CheckScriptFile(quiet);
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(run.err, "");
}

TEST(LabCheck, ShowsWhatStartUpWouldShowInOrder) {
  struct Case {
    const char* name;
    void (*edit)(QuietScript&);
    int exit_code;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"the last error of an action",
       [](QuietScript& s) {
         // Both fields are broken, yet one message is expected: the image error gives way to the
         // one for the next list, which comes later.
         s.Row(7).images = "0";
         s.Row(7).next = "";
       },
       kExitNotLoaded,
       {"** ERROR : Invalid next action list syntax for action 7"}},
      {"a dead lock",
       [](QuietScript& s) {
         // Action 4 can hand over only to action 5, which walks. The fault is reported under 4,
         // the action that leads there, not under 5.
         s.Row(4).next = "5-100";
         s.Row(5).step_x = "-5";
         s.Row(5).x_bound = "6-100";
       },
       kExitNotLoaded,
       {"** ERROR : For action 4, may have dead lock actions ..."}},
      {"warnings",
       [](QuietScript& s) {
         // Action 69 normally shows images 69 and 170 (69 + 101). Dropping the second leaves 170
         // without any user.
         s.Row(69).images = "69";
         // The sum is told in tenths of a percent: a ratio of 50 appears as 500, where the full
         // 100 would be 1000.
         s.Row(5).next = "6-50";
       },
       kExitSuccess,
       {"** Image [170] have not been referenced", "** Sum of ratio for action:5 = 500"}},
      {"warnings, then a dialog row error",
       [](QuietScript& s) {
         // Warnings do not stop the load, so the error in the dialog rows still follows them.
         // Index 2 is reported as action 3 because the messages count from 1.
         s.Row(69).images = "69";
         s.Row(5).next = "6-50";
         s.script.dialog_images[2] = "0";
       },
       kExitNotLoaded,
       {"** Image [170] have not been referenced", "** Sum of ratio for action:5 = 500",
        "** ERROR : Invalid image no. for dialog animation action : 3 ..."}},
  };
  for (const Case& c : cases) {
    QuietScript script;
    c.edit(script);
    CheckRun run = CheckScriptFile(script);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(run.messages, c.messages) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
  }
}

TEST(LabCheck, LoadsOnTheScreenItIsGiven) {
  QuietScript script;
  script.Row(4).next = "5-50,1-50";  // walking alone would be a dead lock
  script.Row(5).step_x = "-50";
  script.Row(5).x_bound = "6-100";
  // The same script is silent on the default screen, which shows that the warning below comes from
  // the screen size alone.
  EXPECT_TRUE(CheckScriptFile(script).messages.empty());
  // Half of 100 is too long a step, so it is ignored and the bound list idles.
  CheckRun run = CheckScriptFile(script, {"--screen", "100", "100"});
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(run.messages, std::vector<std::string>{"** Action [5] have defined X bounding action "
                                                   "list but have no horizontal movement"});
}

TEST(LabCheck, WithoutAFileChecksTheBuiltInScript) {
  // The expectation comes from loading the built-in script directly, so this test holds whatever
  // messages that script gives.
  SetStartupInputs();
  ClearRecordedBoxes();
  int loaded = LoadScriptText(builtin_script);
  // The texts must be copied before Check runs, since it clears the recorded boxes.
  std::vector<std::string> expected = RecordedTexts();
  // The script loaded for the expectation is freed before the command does its own load.
  FreeScript();
  CheckRun run = Check({});
  EXPECT_EQ(run.exit_code, loaded ? kExitSuccess : kExitNotLoaded);
  EXPECT_EQ(run.messages, expected);
}

TEST(LabCheck, UsageErrors) {
  // Among these are a missing value, sizes just outside the range at both ends (0 and 1000001), a
  // second file name and a path that was never written.
  const std::vector<std::string> cases[] = {
      {"--screen"},
      {"--screen", "10"},
      {"--screen", "0", "10"},
      {"--screen", "10", "-1"},
      {"--screen", "a", "10"},
      {"--screen", "1000001", "10"},
      {"--bogus"},
      {"one", "two"},
      {TempPath("no_such_file")},
  };
  for (const std::vector<std::string>& args : cases) {
    CheckRun run = Check(args);
    EXPECT_EQ(run.exit_code, kExitUsage) << args[0];
    // An empty list shows that the command gave up before the loader could report anything.
    EXPECT_TRUE(run.messages.empty()) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_TRUE(run.err.starts_with("tazu-lab: ")) << run.err;
    // One line feed means one line of complaint, without the usage text after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(LabCheck, AMalformedFileNamesItsLine) {
  QuietScript quiet;
  std::vector<std::string> lines = SplitLines(quiet.File());
  // Index 4 is the fifth line, hence the 5 after the path in the message. The other lines stay
  // valid, so nothing earlier can be reported.
  lines[4] = "X\t1";
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  std::string path = WriteTempFile("malformed.tsv", bytes);
  CheckRun run = Check({path});
  EXPECT_EQ(run.exit_code, kExitUsage);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(run.err, "tazu-lab: " + path + ":5: unknown line tag \"X\"\n");
}

}  // namespace
