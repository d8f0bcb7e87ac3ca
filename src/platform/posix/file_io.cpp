#include "platform/posix/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

FileDescriptor::~FileDescriptor() {
  if (fd >= 0) close(fd);
}

bool FileDescriptor::Close() {
  int result = close(fd);
  fd = -1;
  return result == 0;
}

namespace {

bool IsRegular(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Reads to the end, but stops one byte past `limit`: a file that grows
// while it is read is caught as well as one that was too large at first.
RegularRead ReadUpTo(int fd, size_t limit, std::string& bytes) {
  char chunk[65536];
  for (;;) {
    ssize_t count = read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return RegularRead::Failed;
    if (count == 0) return RegularRead::Read;
    if (static_cast<size_t>(count) > limit - bytes.size()) return RegularRead::TooLarge;
    bytes.append(chunk, static_cast<size_t>(count));
  }
}

}  // namespace

RegularRead ReadRegularFile(const char* path, size_t limit, std::string& bytes) {
  bytes.clear();
  // Without O_NONBLOCK the open of a FIFO waits for a writer.
  FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) {
    return errno == ENOENT || errno == ENOTDIR ? RegularRead::Missing : RegularRead::Failed;
  }
  struct stat info;
  if (fstat(file.fd, &info) != 0) return RegularRead::Failed;
  if (!S_ISREG(info.st_mode)) return RegularRead::NotRegular;
  if (static_cast<uint64_t>(info.st_size) > limit) return RegularRead::TooLarge;
  bytes.reserve(static_cast<size_t>(info.st_size));
  RegularRead read = ReadUpTo(file.fd, limit, bytes);
  if (read != RegularRead::Read) bytes.clear();
  return read;
}

int OpenRegularForWriting(const char* path, bool exclusive, mode_t mode) {
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (exclusive ? O_EXCL : 0);
  FileDescriptor file(open(path, flags, mode));
  if (file.fd < 0 || !IsRegular(file.fd)) return -1;
  int fd = file.fd;
  file.fd = -1;
  return fd;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}
