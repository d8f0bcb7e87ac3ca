// Loaded into the program by a test (LD_PRELOAD): the rename that ends a
// save onto tazu.ini first leaves a mark beside it (tazu.ini.saving) and
// waits two seconds, so that the test sees what the program leaves undone
// while it is busy saving.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool EndsWith(const char* text, const char* end) {
  const size_t length = std::strlen(text), end_length = std::strlen(end);
  return length >= end_length && std::strcmp(text + length - end_length, end) == 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  if (to != nullptr && EndsWith(to, "tazu.ini")) {
    char mark[4096];
    std::snprintf(mark, sizeof mark, "%s.saving", to);
    const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) close(fd);
    timespec pause{2, 0};
    nanosleep(&pause, nullptr);
  }
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}
