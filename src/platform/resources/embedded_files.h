// The files of resources/generated/ compiled into the program. The source
// defining EmbeddedFiles() is written at build time by resources/embed.cmake.
#pragma once

#include <cstdint>
#include <span>

struct EmbeddedFile {
  const char* name;  // the file's name, without its directory
  std::span<const uint8_t> bytes;
};

// Every embedded file; none when the build found no files.
std::span<const EmbeddedFile> EmbeddedFiles();
