#include "lab/lab_files.h"

#include <cerrno>
#include <cstring>

int ReadWholeFile(std::string_view path, std::string& bytes, std::FILE* err) {
  std::string name(path);
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    std::fprintf(err, "tazu-lab: %s: %s\n", name.c_str(), std::strerror(errno));
    return 0;
  }
  bytes.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    std::fprintf(err, "tazu-lab: %s: read error\n", name.c_str());
    return 0;
  }
  return 1;
}

int ReadScriptTableFile(std::string_view path, ScriptTable& table, std::FILE* err) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, err)) return 0;
  LineError error;
  if (!ParseScriptTable(bytes, table, error)) {
    std::fprintf(err, "tazu-lab: %.*s:%d: %s\n", static_cast<int>(path.size()), path.data(),
                 error.line, error.message.c_str());
    return 0;
  }
  return 1;
}
