#include "platform/profile/profile_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

FileRead ReadWholeFile(const char* path, std::string& text) {
  text.clear();
  FileHandle file(std::fopen(path, "rb"));
  if (!file) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
  char chunk[4096];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, count);
  if (std::ferror(file.get())) {
    text.clear();
    return FileRead::Failed;
  }
  return FileRead::Read;
}

bool WriteWholeFile(const char* path, std::string_view text) {
  FileHandle file(std::fopen(path, "wb"));
  if (!file) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Closing flushes the buffer; a full disk shows only then.
  return std::fclose(file.release()) == 0 && written;
}
