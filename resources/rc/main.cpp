// tazu-rc [OUTPUT]: writes the Windows resource script to OUTPUT, or to the
// standard output without one.
#include <cstdio>
#include <string>

#include "rc_writer.h"

namespace {

int WriteText(const std::string& text, const char* path) {
  std::FILE* file = path != nullptr ? std::fopen(path, "wb") : stdout;
  if (file == nullptr) {
    std::fprintf(stderr, "tazu-rc: cannot write %s\n", path);
    return 0;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (path != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "tazu-rc: cannot write %s\n", path ? path : "the output");
  return written ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: tazu-rc [OUTPUT]\n");
    return 2;
  }
  return WriteText(ResourceScriptText(), argc == 2 ? argv[1] : nullptr) ? 0 : 1;
}
