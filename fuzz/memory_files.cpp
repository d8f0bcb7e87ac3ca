// The file calls under the settings and the profile functions, over files
// held in memory, for fuzz_settings: on disk nearly all of its time went to
// system calls (a save syncs twice), about 210 inputs a second. Being linked
// in ahead of the platform library, these replace its file_ops and
// profile_file wholly; a function added there without one here fails the
// link loudly.
#include "memory_files.h"

#include <cstdio>
#include <map>

#include "platform/profile/profile_file.h"
#include "platform/winapi.h"

namespace {

std::map<std::string, std::string>& Files() {
  static std::map<std::string, std::string> files;
  return files;
}

}  // namespace

void StoreMemoryFile(const std::string& path, std::string bytes) {
  Files()[path] = std::move(bytes);
}

const std::string* FindMemoryFile(const std::string& path) {
  auto found = Files().find(path);
  return found == Files().end() ? nullptr : &found->second;
}

void ClearMemoryFiles() { Files().clear(); }

FileRead ReadWholeFile(const char* path, std::string& text) {
  const std::string* file = FindMemoryFile(path);
  text = file ? *file : std::string();
  return file ? FileRead::Read : FileRead::Missing;
}

bool WriteWholeFile(const char* path, std::string_view text) {
  StoreMemoryFile(path, std::string(text));
  return true;
}

DWORD GetFileAttributesA(LPCSTR path) {
  return FindMemoryFile(path) ? FILE_ATTRIBUTE_NORMAL : INVALID_FILE_ATTRIBUTES;
}

BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL fail_if_exists) {
  const std::string* source = FindMemoryFile(existing);
  if (source == nullptr || (fail_if_exists && FindMemoryFile(target))) return FALSE;
  StoreMemoryFile(target, *source);
  return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
  auto found = Files().find(existing);
  if (found == Files().end()) return FALSE;
  if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && FindMemoryFile(target)) return FALSE;
  std::string bytes = std::move(found->second);
  Files().erase(found);
  StoreMemoryFile(target, std::move(bytes));
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) { return Files().erase(path) == 1 ? TRUE : FALSE; }

UINT GetTempFileNameA(LPCSTR directory, LPCSTR prefix, UINT, LPSTR buffer) {
  for (UINT unique = 1; unique < 100; ++unique) {
    std::snprintf(buffer, MAX_PATH, "%s%.3s%06x.tmp", directory, prefix, unique);
    if (FindMemoryFile(buffer) == nullptr) {
      StoreMemoryFile(buffer, "");
      return unique;
    }
  }
  return 0;
}
