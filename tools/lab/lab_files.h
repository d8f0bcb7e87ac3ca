// Reading the files a command is given. Failures are told on err, naming the
// file (and for a script table file the line), and return 0.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "lab/script_table_file.h"

int ReadWholeFile(std::string_view path, std::string& bytes, std::FILE* err);
int ReadScriptTableFile(std::string_view path, ScriptTable& table, std::FILE* err);
