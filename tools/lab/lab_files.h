// Reading the files a command is given. Failures are told on err, naming the
// file (and for a script table file the line), and return 0.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "script/script_table_file.h"

// Far above any script table or event file a person writes.
inline constexpr size_t kLargestLabFile = size_t{64} << 20;

// A regular file of at most `limit` bytes, whole; anything else (a FIFO, a
// device, a larger file) is refused and told.
int ReadWholeFile(std::string_view path, std::string& bytes, std::FILE* err,
                  size_t limit = kLargestLabFile);
int ReadScriptTableFile(std::string_view path, ScriptTable& table, std::FILE* err);
