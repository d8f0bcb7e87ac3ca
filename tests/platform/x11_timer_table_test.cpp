/*
 * Exercises the timer table with times passed in as plain numbers, so no test waits or reads a
 * clock. StartTimer adds an entry, NextTimerDue gives the earliest due time or -1 for an empty
 * table, and TakeDueTimer hands out one due entry while moving it on to its next tick.
 */
#include <gtest/gtest.h>

#include "platform/x11/timer_table.h"

namespace {

// Only the addresses are used, as two distinct window handles.
int cat_window, dialog_window;

TEST(X11TimerTable, ATimerIsDueOnePeriodAfterItStarts) {
  TimerTable table;
  EXPECT_EQ(NextTimerDue(table), -1);
  ASSERT_EQ(StartTimer(table, &cat_window, 1, 150, nullptr, 1000), 1);
  EXPECT_EQ(NextTimerDue(table), 1150);
  // The due time itself counts: nothing is given at 1149, and the entry is given at 1150.
  EXPECT_EQ(TakeDueTimer(table, 1149), nullptr);
  const TimerEntry* due = TakeDueTimer(table, 1150);
  ASSERT_NE(due, nullptr);
  EXPECT_EQ(due->window, &cat_window);
  EXPECT_EQ(due->id, 1u);
  EXPECT_EQ(NextTimerDue(table), 1300) << "keeps its cadence";
}

// However long the program was busy, one WM_TIMER is owed, not a burst.
TEST(X11TimerTable, MissedTicksAreNotMadeUp) {
  TimerTable table;
  StartTimer(table, &cat_window, 1, 150, nullptr, 0);
  ASSERT_NE(TakeDueTimer(table, 1000), nullptr);
  EXPECT_EQ(TakeDueTimer(table, 1000), nullptr);
  // The tick due at 150 is taken at 1000, and the next one counts from then: 1000 + 150. A timer
  // taken on time counts from its due time instead.
  EXPECT_EQ(NextTimerDue(table), 1150);
}

TEST(X11TimerTable, TheMostOverdueTimerComesFirst) {
  TimerTable table;
  StartTimer(table, &cat_window, 1, 150, nullptr, 0);
  StartTimer(table, &dialog_window, 1, 100, nullptr, 0);
  // At 200 the dialog's timer, due at 100, is 100 late and the cat's, due at 150, only 50. Start
  // order would give the cat first.
  const TimerEntry* first = TakeDueTimer(table, 200);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->window, &dialog_window);
  const TimerEntry* second = TakeDueTimer(table, 200);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->window, &cat_window);
  EXPECT_EQ(TakeDueTimer(table, 200), nullptr) << "the dialog's next tick was reached: not owed";
  EXPECT_EQ(NextTimerDue(table), 300);
}

TEST(X11TimerTable, RestartingReplacesAndStoppingRemoves) {
  TimerTable table;
  StartTimer(table, &cat_window, 1, 150, nullptr, 0);
  // The restart is due at 100 + 50 = 150. That it left a single entry shows below, where the
  // second stop of id 1 finds nothing.
  StartTimer(table, &cat_window, 1, 50, nullptr, 100);
  EXPECT_EQ(NextTimerDue(table), 150);
  EXPECT_EQ(StopTimer(table, &cat_window, 2), 0);
  EXPECT_EQ(StopTimer(table, &cat_window, 1), 1);
  EXPECT_EQ(StopTimer(table, &cat_window, 1), 0);
  EXPECT_EQ(NextTimerDue(table), -1);
}

TEST(X11TimerTable, AWindowsTimersGoWithIt) {
  TimerTable table;
  StartTimer(table, &cat_window, 1, 150, nullptr, 0);
  StartTimer(table, &cat_window, 2, 150, nullptr, 0);
  StartTimer(table, &dialog_window, 1, 200, nullptr, 0);
  StopWindowTimers(table, &cat_window);
  EXPECT_EQ(NextTimerDue(table), 200);
}

TEST(X11TimerTable, ShortPeriodsAreRaisedAndAFullTableRefuses) {
  TimerTable table;
  StartTimer(table, &cat_window, 0, 1, nullptr, 0);
  EXPECT_EQ(NextTimerDue(table), kTimerMinimumMs);
  // Id 0 is a valid id and already holds one place, so the ids from 1 up to the capacity fill the
  // table exactly.
  for (UINT_PTR id = 1; id < kTimerCapacity; ++id) {
    ASSERT_EQ(StartTimer(table, &cat_window, id, 100, nullptr, 0), 1);
  }
  EXPECT_EQ(StartTimer(table, &dialog_window, 1, 100, nullptr, 0), 0);
  EXPECT_EQ(StartTimer(table, &cat_window, 5, 300, nullptr, 0), 1) << "a restart needs no room";
}

}  // namespace
