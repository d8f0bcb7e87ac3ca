/*
 * Turns the monotonic time into milliseconds, dropping any smaller fraction.
 */
#include "platform/x11/clock.h"

#include <time.h>

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
