// The platform's file calls on POSIX: attributes, copy, atomic replace and
// delete, each TRUE on success and FALSE on failure.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/winapi.h"

namespace {

// A file descriptor closed when it goes out of scope.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int value) : fd(value) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
  // Closes now, for the callers that must know whether it worked.
  bool Close() {
    int result = close(fd);
    fd = -1;
    return result == 0;
  }
};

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

bool CopyContents(int from, int to) {
  char chunk[65536];
  for (;;) {
    ssize_t count = read(from, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    if (!WriteAll(to, chunk, static_cast<size_t>(count))) return false;
  }
}

bool SameFile(const struct stat& a, int fd) {
  struct stat b;
  return fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies into an opened target, with the source's permission bits.
bool FillTarget(int source, const struct stat& info, int target) {
  return ftruncate(target, 0) == 0 && fchmod(target, info.st_mode & 07777) == 0 &&
         CopyContents(source, target);
}

bool SyncFile(const char* path) {
  FileDescriptor file(open(path, O_RDONLY | O_CLOEXEC));
  return file.fd >= 0 && fsync(file.fd) == 0 && file.Close();
}

// Makes a rename durable. Some file systems cannot sync a directory; the
// rename itself has happened, so that is not a failure of the move.
void SyncDirectoryOf(const char* path) {
  std::string directory(path);
  size_t slash = directory.find_last_of('/');
  directory = slash == std::string::npos ? "." : directory.substr(0, slash == 0 ? 1 : slash);
  FileDescriptor handle(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.fd >= 0) fsync(handle.fd);
}

// Moves without replacing: a hard link fails when the target exists.
bool MoveIfAbsent(const char* existing, const char* target) {
  return link(existing, target) == 0 && unlink(existing) == 0;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR path) {
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0) return INVALID_FILE_ATTRIBUTES;
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

// On failure a target this call created or truncated is removed.
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL fail_if_exists) {
  if (existing == nullptr || target == nullptr) return FALSE;
  FileDescriptor source(open(existing, O_RDONLY | O_CLOEXEC));
  struct stat info;
  if (source.fd < 0 || fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode)) return FALSE;
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (fail_if_exists ? O_EXCL : 0);
  FileDescriptor copy(open(target, flags, 0600));
  if (copy.fd < 0) return FALSE;
  if (SameFile(info, copy.fd)) return FALSE;  // never onto itself: it would be emptied
  if (FillTarget(source.fd, info, copy.fd) && copy.Close()) return TRUE;
  unlink(target);
  return FALSE;
}

// The replace is one rename, so the target is always either the old file or
// the new one. With MOVEFILE_WRITE_THROUGH the data reach the disk first.
BOOL MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
  if (existing == nullptr || target == nullptr) return FALSE;
  bool through = (flags & MOVEFILE_WRITE_THROUGH) != 0;
  if (through && !SyncFile(existing)) return FALSE;
  bool moved = (flags & MOVEFILE_REPLACE_EXISTING) != 0 ? rename(existing, target) == 0
                                                        : MoveIfAbsent(existing, target);
  if (moved && through) SyncDirectoryOf(target);
  return moved ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR path) { return path != nullptr && unlink(path) == 0 ? TRUE : FALSE; }
