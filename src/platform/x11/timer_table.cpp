/*
 * Keeps timers in a fixed array, keyed by window and id. Stopping one just clears its active flag,
 * so entries never move, and a new timer fills a stopped slot before the used part grows.
 * NextTimerDue tells when the next one is due; TakeDueTimer hands out one due timer a call and
 * sets its next time in the same step.
 */
#include "platform/x11/timer_table.h"

#include <span>

namespace {

std::span<TimerEntry> InUse(TimerTable& table) { return {table.entries.data(), table.used}; }
std::span<const TimerEntry> InUse(const TimerTable& table) {
  return {table.entries.data(), table.used};
}

TimerEntry* FindTimer(TimerTable& table, const void* window, UINT_PTR id) {
  for (TimerEntry& entry : InUse(table)) {
    if (entry.active && entry.window == window && entry.id == id) return &entry;
  }
  return nullptr;
}

TimerEntry* FreeEntry(TimerTable& table) {
  for (TimerEntry& entry : InUse(table)) {
    if (!entry.active) return &entry;
  }
  if (table.used == table.entries.size()) return nullptr;
  return &table.entries[table.used++];
}

}  // namespace

int StartTimer(TimerTable& table, const void* window, UINT_PTR id, uint32_t period_ms,
               TIMERPROC callback, int64_t now_ms) {
  TimerEntry* entry = FindTimer(table, window, id);
  if (entry == nullptr) entry = FreeEntry(table);
  if (entry == nullptr) return 0;
  // Raised before the due time is computed, so a period of 0 is first due after 10 ms too.
  if (period_ms < kTimerMinimumMs) period_ms = kTimerMinimumMs;
  *entry = {window, id, period_ms, now_ms + period_ms, callback, true};
  return 1;
}

int StopTimer(TimerTable& table, const void* window, UINT_PTR id) {
  TimerEntry* entry = FindTimer(table, window, id);
  if (entry == nullptr) return 0;
  entry->active = false;
  return 1;
}

void StopWindowTimers(TimerTable& table, const void* window) {
  for (TimerEntry& entry : InUse(table)) {
    if (entry.window == window) entry.active = false;
  }
}

int64_t NextTimerDue(const TimerTable& table) {
  int64_t next = -1;
  for (const TimerEntry& entry : InUse(table)) {
    if (entry.active && (next < 0 || entry.due_ms < next)) next = entry.due_ms;
  }
  return next;
}

const TimerEntry* TakeDueTimer(TimerTable& table, int64_t now_ms) {
  TimerEntry* due = nullptr;
  for (TimerEntry& entry : InUse(table)) {
    // With equal due times the strict comparison keeps the entry found first, the one in the lower
    // slot.
    if (entry.active && entry.due_ms <= now_ms && (due == nullptr || entry.due_ms < due->due_ms)) {
      due = &entry;
    }
  }
  if (due == nullptr) return nullptr;
  due->due_ms += due->period_ms;
  // A timer due at 100 with period 50 and taken at 120 is next due at 150, keeping its beat; taken
  // at 170, it moves to 220.
  if (due->due_ms <= now_ms) due->due_ms = now_ms + due->period_ms;
  // Points into the table: starting another timer after this one is stopped may overwrite the
  // entry.
  return due;
}
