#include "lab/lab_files.h"

#include <cerrno>
#include <cstring>

#include "platform/posix/file_io.h"

// Only regular files are read, and no more of them than `limit`: a FIFO
// would wait for a writer and a device would never end.
int ReadWholeFile(std::string_view path, std::string& bytes, std::FILE* err, size_t limit) {
  std::string name(path);
  switch (ReadRegularFile(name.c_str(), limit, bytes)) {
    case RegularRead::Read:
      return 1;
    case RegularRead::NotRegular:
      std::fprintf(err, "tazu-lab: %s: not a regular file\n", name.c_str());
      return 0;
    case RegularRead::TooLarge:
      std::fprintf(err, "tazu-lab: %s: more than %zu bytes\n", name.c_str(), limit);
      return 0;
    case RegularRead::Missing:
    case RegularRead::Failed:
      break;
  }
  std::fprintf(err, "tazu-lab: %s: %s\n", name.c_str(), std::strerror(errno));
  return 0;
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
