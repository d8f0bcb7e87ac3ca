// Reading and writing whole files on POSIX without being led astray by what
// sits at a path: a FIFO that would block, a device that never ends, a
// symbolic link planted to redirect a write.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// A file descriptor closed when it goes out of scope.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int value) : fd(value) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();
  // Closes now, for the callers that must know whether it worked.
  bool Close();
};

enum class RegularRead { Read, Missing, NotRegular, TooLarge, Failed };

// Reads a whole regular file of at most `limit` bytes into `bytes` (empty
// unless Read). Missing when nothing is at the path; NotRegular for a
// directory, FIFO, socket or device, which is opened without waiting and
// never read; Failed with errno set for any other error.
RegularRead ReadRegularFile(const char* path, size_t limit, std::string& bytes);

// Opens the regular file at `path` for writing, creating it with `mode` when
// it is absent (only then with `exclusive`), never through a symbolic link
// and never a FIFO or device: -1 otherwise. Nothing is truncated.
int OpenRegularForWriting(const char* path, bool exclusive, mode_t mode);

// Writes every byte, resuming after interruptions; false on any error.
bool WriteAll(int fd, const char* data, size_t size);
