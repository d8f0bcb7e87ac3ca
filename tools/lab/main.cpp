// tazu-lab: tools for script authors and behaviour checks. Each command
// lives in its own file; this only picks one.
#include <array>
#include <string>
#include <vector>

#include "lab/lab_arguments.h"
#include "lab/lab_commands.h"

namespace {

// One row of the command table: the word typed and the function that runs it, whose result becomes
// the exit code.
struct Command {
  std::string_view name;
  int (*run)(Words args, std::FILE* out, std::FILE* err);
};

// The array size is spelled out, so adding a command means raising the 10 as well.
constexpr std::array<Command, 10> kCommands = {{
    {"dump-script", RunDumpScript},
    {"check", RunCheck},
    {"dump-character", RunDumpCharacter},
    {"check-character", RunCheckCharacter},
    {"simulate", RunSimulate},
    {"stats", RunStats},
    {"contact-sheet", RunContactSheet},
    {"action-gif", RunActionGif},
    {"action-strip", RunActionStrip},
    {"run-gif", RunRunGif},
}};

}  // namespace

int main(int argc, char** argv) {
  // Skips the program's own name; the views point into argv, which lasts for the whole run.
  std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.empty()) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  if (words[0] == "help" || words[0] == "--help") {
    PrintUsage(stdout);
    return kExitSuccess;
  }
  for (const Command& command : kCommands) {
    // The command gets only the words after its name: "check FILE" hands RunCheck just FILE.
    if (words[0] == command.name) return command.run(Words(words).subspan(1), stdout, stderr);
  }
  TellUsageError(stderr, "unknown command " + std::string(words[0]) + " (see tazu-lab help)");
  return kExitUsage;
}
