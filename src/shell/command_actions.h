// The options' work that is not a start of the cat: help, version, the
// desktop session's autostart entry and the usage errors.
#pragma once

#include "shell/command_line.h"

// Prints what `options` asks for and does it; the program's exit code:
// 0 done, 1 the autostart entry could not be changed, 2 a usage error.
int RunCommandAction(const CommandOptions& options);
