// Loaded into the program by a test (LD_PRELOAD), beside a frozen clock:
// the random source is seeded by the time and the process number, so cats
// that read the same time and the same number take the same steps. The
// number is TAZU_TEST_PROCESS_NUMBER.
#include <sys/types.h>

#include <cstdlib>

extern "C" pid_t getpid() {
  const char* number = std::getenv("TAZU_TEST_PROCESS_NUMBER");
  return number != nullptr ? static_cast<pid_t>(std::atoi(number)) : 1;
}
