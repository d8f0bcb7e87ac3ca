#include "platform/resources/resource_table.h"

#include <sys/mman.h>
#include <unistd.h>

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

namespace {

void ReleaseWholePages(std::span<const uint8_t> data, uintptr_t page) {
  // Only whole pages of the file: a neighbour may share the others.
  const uintptr_t start = reinterpret_cast<uintptr_t>(data.data());
  const uintptr_t begin = (start + page - 1) & ~(page - 1);
  const uintptr_t end = (start + data.size()) & ~(page - 1);
  // The bytes are read-only data of the executable's own file, so the
  // pages come back from it unchanged.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace

void ReleaseResourceData() {
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return;
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    ReleaseWholePages(file.bytes, static_cast<uintptr_t>(page_size));
  }
}
