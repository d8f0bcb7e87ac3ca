// The files of resources/generated/ compiled into the program. The source
// defining EmbeddedFiles() is written at build time by resources/embed.cmake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The files lie in one block of their own that starts and ends on a
// multiple of this: the kernel maps a file's pages in 64 KB windows around
// each page read, so a read of the data beside the block brings back none
// of the files' pages once they are given back, nor a read of a file the
// data beside it.
inline constexpr size_t kEmbeddedBlockAlignment = 65536;

struct EmbeddedFile {
  const char* name;  // the file's name, without its directory
  std::span<const uint8_t> bytes;
};

// Every embedded file; none when the build found no files.
std::span<const EmbeddedFile> EmbeddedFiles();
