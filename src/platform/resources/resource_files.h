// The resources kept as files (bitmaps, icon, cursors): their numbers and the
// names of their files in resources/generated/. The program embeds those
// files; the Windows resource script refers to them.
#pragma once

#include <span>

#include "platform/resources/resource_table.h"

struct ResourceFile {
  ResourceType type;
  int number;
  const char* file_name;
};

// Every file resource, in order of number.
std::span<const ResourceFile> ResourceFiles();

// The file name of a resource; nullptr when the program has none of that
// type and number.
const char* FindResourceFileName(ResourceType type, int number);
