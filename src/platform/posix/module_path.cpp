// The running executable's path and the current directory, in the Win32
// calling convention: the length copied, 0 on failure.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/winapi.h"

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  // readlink does not terminate; a path that fills the buffer may be cut.
  ssize_t length = readlink("/proc/self/exe", buffer, size);
  if (length <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  if (static_cast<DWORD>(length) >= size) {
    buffer[size - 1] = '\0';
    return size;  // truncated, as the platform reports it
  }
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char path[4096];
  if (getcwd(path, sizeof path) == nullptr) return 0;
  DWORD length = static_cast<DWORD>(std::strlen(path));
  // Too small: the platform returns the size needed and copies nothing.
  if (buffer == nullptr || length + 1 > size) return length + 1;
  std::memcpy(buffer, path, length + 1);
  return length;
}
