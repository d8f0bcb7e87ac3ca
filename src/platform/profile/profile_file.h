// Whole-file reads and writes for the profile functions.
#pragma once

#include <string>
#include <string_view>

enum class FileRead { Read, Missing, Failed };

// Missing when nothing is at the path; Failed when something is there but
// cannot be read whole (a directory, FIFO or device, a file over 1 MiB, no
// permission, an I/O error).
FileRead ReadWholeFile(const char* path, std::string& text);

// Creates or truncates the regular file and writes the text; true when every
// byte reached the file and it closed cleanly. A symbolic link, FIFO or
// device at the path is refused, never written through.
bool WriteWholeFile(const char* path, std::string_view text);
