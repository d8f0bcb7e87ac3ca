// Files held in memory, standing in for the platform's file calls in a fuzz
// target (memory_files.cpp).
#pragma once

#include <string>

void StoreMemoryFile(const std::string& path, std::string bytes);
// Null when there is no such file.
const std::string* FindMemoryFile(const std::string& path);
void ClearMemoryFiles();
