// The messages waiting to be taken: posted ones, input from the X server,
// the character TranslateMessage made and the quit request; paints and
// timers are made up when nothing else waits. The loop that waits for them
// is message_queue.h.
#pragma once

#include <deque>

#include "platform/winapi.h"
#include "platform/x11/timer_table.h"

// What waits in the queue, where the pointer was last seen, and the timers.
struct MessageQueueState {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  MSG typed{};  // WM_CHAR made by TranslateMessage, taken first
  bool has_typed = false;
  bool quit = false;
  int quit_code = 0;
  POINT pointer{};
  TimerTable timers;
  // The clock as the loop last woke (-1: not read yet): the timers, the
  // retries and the messages' times all go by it until the loop next
  // sleeps, for one reading of the clock a wakeup.
  int64_t woke_ms = -1;
};

TimerTable& LayerTimers();

// The loop's clock: when it last woke (see MessageQueueState::woke_ms).
int64_t LoopNow();
void NoteWakeup(int64_t now_ms);

// Input messages (mouse, keys) in arrival order; a mouse move replaces a
// move of the same window still waiting at the end of the queue.
void QueueInputMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Drops everything still queued for a window that is going away.
void ForgetWindowMessages(HWND window);

// Where the pointer was last seen on the screen, for MSG.pt.
void NotePointer(int screen_x, int screen_y);

// Takes the next message in the platform's order of priority; false when
// none waits.
bool TakeQueuedMessage(MSG* message);
MSG QuitMessage(int exit_code);
