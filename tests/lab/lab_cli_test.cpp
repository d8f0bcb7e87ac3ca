// The built tool end to end: exit codes, and what goes to stdout and what
// to stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "lab/lab_files.h"
#include "lab/lab_test_helpers.h"
#include "lab/message_output.h"
#include "platform/gdi/dib_file.h"

namespace {

struct ToolRun {
  int exit_code;
  std::string out;
  std::string err;
};

// The arguments go to the shell as they stand, so a caller must quote any path that may hold
// spaces. Every run writes to the same two files, which is why their contents are read into the
// result before returning.
ToolRun RunTool(const std::string& args) {
  std::string out = TempPath("stdout"), err = TempPath("stderr");
  std::string command =
      std::string("'") + TAZU_LAB_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
  int status = std::system(command.c_str());
  // The exit status means something only if the tool ended by itself; a tool killed by a signal is
  // recorded as a failure here.
  EXPECT_TRUE(WIFEXITED(status)) << command;
  return {WEXITSTATUS(status), ReadTextFile(out), ReadTextFile(err)};
}

// Each call overwrites the same cli.tsv, so a returned path must be used before the next call. The
// edit is a plain function pointer, which a lambda fits only if it captures nothing.
std::string ScriptFile(void (*edit)(QuietScript&)) {
  QuietScript script;
  edit(script);
  return WriteTempFile("cli.tsv", script.File());
}

// These edits bring out the two warnings of kWarnings but let the script load, so the tool still
// exits with 0.
void WithWarnings(QuietScript& s) {
  s.Row(69).images = "69";
  s.Row(5).next = "6-50";
}

// Image 0 is an error and not a warning: the load fails and the tool exits with 1.
void WithBadImage(QuietScript& s) { s.Row(7).images = "0"; }

// Shared by two tests because the same text goes to stdout for check and to stderr for simulate.
constexpr const char* kWarnings =
    "** Image [170] have not been referenced\n"
    "** Sum of ratio for action:5 = 500\n";

TEST(LabTool, UsageAndUnknownCommands) {
  // The same usage text is an error without a command, on stderr with exit code 2, but an answer
  // when asked for, on stdout with 0.
  ToolRun bare = RunTool("");
  EXPECT_EQ(bare.exit_code, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_TRUE(bare.err.starts_with("usage: tazu-lab")) << bare.err;

  ToolRun help = RunTool("help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(help.out.starts_with("usage: tazu-lab")) << help.out;
  EXPECT_EQ(help.err, "");

  ToolRun unknown = RunTool("frobnicate");
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "tazu-lab: unknown command frobnicate (see tazu-lab help)\n");

  // dump-script takes no words, so an extra one is refused and not ignored.
  EXPECT_EQ(RunTool("dump-script extra").exit_code, 2);
}

TEST(LabTool, DumpScriptWritesTheBuiltInScript) {
  ToolRun dump = RunTool("dump-script");
  EXPECT_EQ(dump.exit_code, 0);
  EXPECT_EQ(dump.out, FormatScriptTable(builtin_script));
  EXPECT_EQ(dump.err, "");

  // Checking the dump shows what checking the built-in script shows.
  ToolRun builtin = RunTool("check");
  ToolRun dumped = RunTool("check '" + WriteTempFile("dump.tsv", dump.out) + "'");
  // The outcome is compared with that of the built-in script and not with fixed values, so an edit
  // to that script does not break the test.
  EXPECT_EQ(dumped.exit_code, builtin.exit_code);
  EXPECT_EQ(dumped.out, builtin.out);
  EXPECT_EQ(dumped.err, "");
}

TEST(LabTool, CheckWritesMessagesToStdout) {
  ToolRun warned = RunTool("check " + ScriptFile(WithWarnings));
  EXPECT_EQ(warned.exit_code, 0);
  EXPECT_EQ(warned.out, kWarnings);
  EXPECT_EQ(warned.err, "");

  ToolRun failed = RunTool("check " + ScriptFile(WithBadImage));
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out, "** ERROR : Invalid image no. for animation action : 7 ...\n");
  EXPECT_EQ(failed.err, "");
}

TEST(LabTool, AMessageThatQuotesALineFeedStaysOneLine) {
  // The line feed sits inside a field. It has to survive the script file and then come out as the
  // four characters \x0A, or one message would look like two to a reader that goes line by line.
  ToolRun run = RunTool("check " + ScriptFile([](QuietScript& s) { s.Row(3).next = "4\n-100"; }));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "** ERROR : For action 3, syntax error for dislike action : 4\\x0A-100\n");
}

TEST(LabTool, BadFilesAndUsageGoToStderr) {
  // The fields are counted without the tag: after the A there is a single one.
  std::string path = WriteTempFile("broken.tsv", "A\t1\n");
  ToolRun broken = RunTool("check " + path);
  EXPECT_EQ(broken.exit_code, 2);
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err, "tazu-lab: " + path + ":1: an A line has 12 fields, this one has 1\n");

  ToolRun usage = RunTool("simulate --seed 1");
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_EQ(usage.err, "tazu-lab: simulate needs --ticks\n");
}

TEST(LabTool, SimulateWritesTheTraceToStdoutAndMessagesToStderr) {
  // Here stdout belongs to the trace, so the warnings move to stderr and a trace sent to a file
  // stays free of them.
  ToolRun run = RunTool("simulate --script " + ScriptFile(WithWarnings) + " --seed 8 --ticks 5");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, kWarnings);
  // The trace has one line more than the ticks asked for: 5 ticks, 6 lines.
  EXPECT_EQ(SplitLines(run.out).size(), 6u);

  ToolRun failed = RunTool("simulate --script " + ScriptFile(WithBadImage) + " --seed 8 --ticks 5");
  EXPECT_EQ(failed.exit_code, 1);
  // A script that does not load leaves stdout empty, without even a first line of the trace.
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "** ERROR : Invalid image no. for animation action : 7 ...\n");
}

// Every file a command reads: a FIFO would wait for a writer for ever and a
// device or a huge file would fill memory; each is refused, named, exit 2.
TEST(LabTool, FifosDevicesAndHugeFilesAreRefusedByEveryReader) {
  const std::string fifo = TempPath("fifo");
  // mkfifo fails if the path exists, so a leftover from an earlier run has to go first.
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = TempPath("huge"), huge_sheet = TempPath("huge.bmp");
  // resize_file needs an existing file, so an empty one is made and then stretched to one byte
  // over the limit, the smallest size that must be refused.
  WriteTempFile("huge", "");
  std::filesystem::resize_file(huge, kLargestLabFile + 1);  // sparse: nothing is written
  WriteTempFile("huge.bmp", "");
  std::filesystem::resize_file(huge_sheet, LargestDibFileBytes() + 1);
  const std::string out = TempPath("out.png");
  // Each command line ends with the file read.
  const std::string readers[] = {"check ", "simulate --seed 1 --ticks 2 --script ",
                                 "simulate --seed 1 --ticks 2 --events ",
                                 "contact-sheet " + out + " --sheet "};
  for (const std::string& reader : readers) {
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
      ToolRun run = RunTool(reader + file);
      EXPECT_EQ(run.exit_code, 2) << reader << file;
      EXPECT_EQ(run.err, "tazu-lab: " + file + ": not a regular file\n") << reader;
      EXPECT_EQ(run.out, "");
    }
    // A sheet has its own limit, taken from the bitmap reader, while the scripts and events share
    // kLargestLabFile. The limit also appears in the message.
    bool sheet = reader.starts_with("contact-sheet");
    const std::string& big = sheet ? huge_sheet : huge;
    size_t limit = sheet ? LargestDibFileBytes() : kLargestLabFile;
    ToolRun run = RunTool(reader + big);
    EXPECT_EQ(run.exit_code, 2) << reader;
    EXPECT_EQ(run.err, "tazu-lab: " + big + ": more than " + std::to_string(limit) + " bytes\n");
  }
  // A refused sheet must not leave an output file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(out));
  for (const std::string& file : {fifo, huge, huge_sheet}) std::filesystem::remove(file);
}

// The round trip of an artist: the built-in character written out checks
// whole and draws its contact sheet; broken, it prints what start-up would
// show and exits 1; a second dump keeps the files already there.
TEST(LabTool, DumpedCharacterChecksWholeAndABrokenOneIsTold) {
  const std::string folder = TempPath("character");
  // The dump does not replace existing files, so a folder left by an earlier run would make the
  // first dump fail.
  std::filesystem::remove_all(folder);
  ToolRun dump = RunTool("dump-character '" + folder + "'");
  ASSERT_EQ(dump.exit_code, 0) << dump.err;
  const std::string sheet_out = TempPath("character.png");
  ToolRun check = RunTool("check-character --sheet-out '" + sheet_out + "' '" + folder + "'");
  EXPECT_EQ(check.exit_code, 0) << check.err;
  EXPECT_EQ(check.out, "");
  EXPECT_TRUE(std::filesystem::file_size(sheet_out) > 0);

  ToolRun again = RunTool("dump-character '" + folder + "'");
  EXPECT_EQ(again.exit_code, 2);
  EXPECT_NE(again.err.find("script.tsv: cannot be written"), std::string::npos) << again.err;

  // Only the sheet is cut short; the script beside it stays whole. The result is a message on
  // stdout with exit code 1, as for a faulty script, and not the exit code 2 of a file refused
  // outright.
  std::filesystem::resize_file(folder + "/sheet.bmp", 1000);
  ToolRun broken = RunTool("check-character '" + folder + "'");
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_EQ(broken.out, "The character file " + folder +
                            "/sheet.bmp is not a bitmap file that can be read: it is truncated or "
                            "of an unknown format.\n");
  std::filesystem::remove_all(folder);
}

TEST(MessageOutput, ControlBytesOtherThanTabAreEscaped) {
  CapturedStream stream;
  // The tab and the byte E9 pass unchanged, while line feed, carriage return and 7F are escaped.
  // The empty message still gives its line feed, hence the two at the end, and a null stream is
  // accepted and writes nothing.
  WriteMessageLine(stream.file, "a\tb\nc\rd\x7f\xe9");
  WriteMessageLine(stream.file, "");
  WriteMessageLine(nullptr, "dropped");
  EXPECT_EQ(stream.Text(), "a\tb\\x0Ac\\x0Dd\\x7F\xe9\n\n");
}

}  // namespace
