/*
 * Writes the built-in script to out as table text, and refuses any argument before writing.
 */
#include <string>

#include "lab/lab_arguments.h"
#include "lab/lab_commands.h"
#include "script/script_table_file.h"

int RunDumpScript(Words args, std::FILE* out, std::FILE* err) {
  if (!args.empty()) {
    TellUsageError(err, "dump-script takes no arguments");
    return kExitUsage;
  }
  std::string text = FormatScriptTable(builtin_script);
  std::fwrite(text.data(), 1, text.size(), out);
  return kExitSuccess;
}
