/*
 * Loads a script, either the built-in one or a table file named in the arguments, and turns the
 * outcome into an exit code. The arguments are read first, then the file, then the start-up state
 * is set, so bad input ends the command before shared state is touched. The loader's messages go
 * to out, argument and file errors to err.
 */
#include <string>

#include "lab/lab_arguments.h"
#include "lab/lab_commands.h"
#include "lab/lab_files.h"
#include "lab/lab_startup.h"
#include "lab/message_output.h"
#include "script/script_loader.h"

namespace {

// has_file, not the text of file, tells whether a name was given, so an empty name still counts as
// one.
struct CheckRequest {
  LabScreen screen;
  std::string_view file;
  bool has_file = false;
};

int ReadScreen(ArgumentCursor& cursor, LabScreen& screen, std::FILE* err) {
  int64_t size[2] = {};
  if (!TakeNumbers(cursor, "--screen", 1, kLabValueLimit, size, err)) return 0;
  screen.width = static_cast<int32_t>(size[0]);
  screen.height = static_cast<int32_t>(size[1]);
  return 1;
}

int ReadCheckArguments(Words args, CheckRequest& request, std::FILE* err) {
  ArgumentCursor cursor{args};
  while (!cursor.Done()) {
    std::string_view word = cursor.Take();
    if (word == "--screen") {
      if (!ReadScreen(cursor, request.screen, err)) return 0;
    } else if (word.starts_with("--")) {
      TellUsageError(err, "check: unknown option " + std::string(word));
      return 0;
    } else if (request.has_file) {
      TellUsageError(err, "check takes one FILE");
      return 0;
    } else {
      request.file = word;
      request.has_file = true;
    }
  }
  return 1;
}

}  // namespace

int RunCheck(Words args, std::FILE* out, std::FILE* err) {
  CheckRequest request;
  if (!ReadCheckArguments(args, request, err)) return kExitUsage;
  ScriptTable table;
  if (request.has_file && !ReadScriptTableFile(request.file, table, err)) return kExitUsage;
  SetStartupState(request.screen);
  std::FILE* previous = lab_message_stream;
  lab_message_stream = out;
  int loaded = LoadScriptText(request.has_file ? table.Text() : builtin_script);
  lab_message_stream = previous;
  // Called whether or not loading succeeded, so the loaded script does not outlast the command.
  FreeScript();
  return loaded ? kExitSuccess : kExitNotLoaded;
}
