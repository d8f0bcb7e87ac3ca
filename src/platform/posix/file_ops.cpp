// The platform's file calls on POSIX: attributes, copy, atomic replace,
// delete and fresh temporary files, each TRUE (or nonzero) on success and
// FALSE on failure. No call writes through a symbolic link or into a FIFO
// or device, nor waits at the open of one.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/posix/file_io.h"
#include "platform/winapi.h"

namespace {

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

// Copies into an opened target, with the source's permission bits (never
// its set-user or set-group bits: the copy is ours, its content not).
bool FillTarget(int source, const struct stat& info, int target) {
  return ftruncate(target, 0) == 0 && fchmod(target, info.st_mode & 0777) == 0 &&
         CopyContents(source, target);
}

bool SyncFile(const char* path) {
  FileDescriptor file(open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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

// Six hex digits keep the longest name (three prefix bytes, the digits,
// ".tmp") within the thirteen bytes the platform's call leaves for it.
constexpr UINT kUniqueDigits = 0xFFFFFF;
constexpr int kCreateAttempts = 64;

UINT RandomUnique() {
  UINT value = 0;
  while (value == 0) {
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) value = 0;
    value &= kUniqueDigits;
  }
  return value;
}

bool FormatTemporaryName(LPCSTR directory, LPCSTR prefix, UINT unique, LPSTR buffer) {
  size_t length = std::strlen(directory);
  const char* separator = length == 0 || directory[length - 1] == '/' ? "" : "/";
  int written = std::snprintf(buffer, MAX_PATH, "%s%s%.3s%06x.tmp", directory, separator,
                              prefix == nullptr ? "" : prefix, unique);
  return written > 0 && written < static_cast<int>(MAX_PATH);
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
  FileDescriptor source(open(existing, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (source.fd < 0 || fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode)) return FALSE;
  FileDescriptor copy(OpenRegularForWriting(target, fail_if_exists != FALSE, 0600));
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

// The name is random and the create exclusive, so nothing planted under any
// name (a symbolic link above all) is ever opened. A given unique only names.
UINT GetTempFileNameA(LPCSTR directory, LPCSTR prefix, UINT unique, LPSTR buffer) {
  if (directory == nullptr || buffer == nullptr) return 0;
  if (unique != 0) return FormatTemporaryName(directory, prefix, unique, buffer) ? unique : 0;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    UINT value = RandomUnique();
    if (!FormatTemporaryName(directory, prefix, value, buffer)) return 0;
    int fd = OpenRegularForWriting(buffer, true, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return 0;
    if (close(fd) == 0) return value;
    unlink(buffer);
    return 0;
  }
  return 0;
}
