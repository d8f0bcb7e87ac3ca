// The timers of all windows and when each is due next, on a millisecond
// clock given by the caller. A timer is never owed more than one WM_TIMER:
// a tick missed while the program was busy is not made up later.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/winapi.h"

inline constexpr uint32_t kTimerMinimumMs = 10;  // shorter periods are raised to this
inline constexpr int kTimerCapacity = 64;

struct TimerEntry {
  const void* window = nullptr;
  UINT_PTR id = 0;
  uint32_t period_ms = 0;
  int64_t due_ms = 0;
  TIMERPROC callback = nullptr;
  bool active = false;
};

struct TimerTable {
  std::array<TimerEntry, kTimerCapacity> entries{};
  // Entries from here on have never been used: every look at the table, a
  // few times a tick, stops here instead of going through all of them.
  size_t used = 0;
};

// Starts or restarts the timer (window, id), first due one period from now.
// 0 when the table is full.
int StartTimer(TimerTable& table, const void* window, UINT_PTR id, uint32_t period_ms,
               TIMERPROC callback, int64_t now_ms);
// 1 when the timer existed.
int StopTimer(TimerTable& table, const void* window, UINT_PTR id);
void StopWindowTimers(TimerTable& table, const void* window);

// The earliest due time of any timer, or -1 with no timer running.
int64_t NextTimerDue(const TimerTable& table);

// The timer most overdue at `now_ms` (none: nullptr), already rescheduled:
// one period after it was due, or one period after now if that has passed.
const TimerEntry* TakeDueTimer(TimerTable& table, int64_t now_ms);
