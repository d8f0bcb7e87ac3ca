#include "platform/resources/resource_table.h"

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
