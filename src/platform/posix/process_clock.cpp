// The wall clock and the process id under their Win32 names.
#include <time.h>
#include <unistd.h>

#include <cstdint>

#include "platform/winapi.h"

namespace {

// 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
constexpr uint64_t kEpochOffset = 116444736000000000ull;

}  // namespace

void GetSystemTimeAsFileTime(FILETIME* time) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const uint64_t ticks = kEpochOffset + static_cast<uint64_t>(now.tv_sec) * 10000000ull +
                         static_cast<uint64_t>(now.tv_nsec) / 100;
  time->dwLowDateTime = static_cast<DWORD>(ticks);
  time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
