/*
 * Resolves a resource in two steps, number to file name and file name to embedded bytes, and gives
 * the pages behind those bytes back to the kernel on request. The spans handed out point straight
 * into the embedded data, so they stay usable after a release.
 */
#include "platform/resources/resource_table.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/resources/embedded_files.h"
#include "platform/resources/resource_files.h"

std::span<const uint8_t> FindResourceData(ResourceType type, int number) {
  const char* name = FindResourceFileName(type, number);
  if (name == nullptr) return {};
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (std::strcmp(file.name, name) == 0) return file.bytes;
  }
  return {};
}

void ReleaseResourceData() {
  if (EmbeddedFiles().empty()) return;
  // The whole block the files lie in, its padding included.
  uintptr_t start = UINTPTR_MAX, stop = 0;
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(file.bytes.data());
    start = std::min(start, at);
    stop = std::max(stop, at + file.bytes.size());
  }
  const uintptr_t block = kEmbeddedBlockAlignment;
  // The masks need a power of two. Files from 0x12340 to 0x25000 widen to 0x10000 to 0x30000.
  const uintptr_t begin = start & ~(block - 1);
  const uintptr_t end = (stop + block - 1) & ~(block - 1);
  // The bytes are read-only data of the executable's own file, so the
  // pages come back from it unchanged.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void ReleaseResourceBytes(std::span<const uint8_t> bytes) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(bytes.data()) & ~(page - 1);
  // Rounded down, so a page still partly unread stays: with 4096-byte pages, 0x1200 to 0x3800
  // releases 0x1000 to 0x3000.
  const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes.data()) + bytes.size()) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}
