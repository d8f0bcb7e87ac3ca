// The message queue behind GetMessageA: posted messages, input from the X
// server, paint requests and timers, in the platform's order of priority.
#pragma once

#include <cstdint>

#include "platform/winapi.h"
#include "platform/x11/timer_table.h"

// Milliseconds on a clock that never goes back.
int64_t NowMs();

TimerTable& LayerTimers();

// Input messages (mouse, keys) in arrival order; a mouse move replaces a
// move of the same window still waiting at the end of the queue.
void QueueInputMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Drops everything still queued for a window that is going away.
void ForgetWindowMessages(HWND window);

// Where the pointer was last seen on the screen, for MSG.pt.
void NotePointer(int screen_x, int screen_y);

// Waits for the next message of any window and takes it; false for the quit
// message. Nested loops (message boxes, menus) use it as GetMessageA does.
bool NextMessage(MSG* message);

// A nested loop: dispatches every message until `done` is set. A quit
// message ends it early and is posted again for the loop outside; false then.
bool RunNestedLoop(const bool& done);
