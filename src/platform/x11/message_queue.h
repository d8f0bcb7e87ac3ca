// The loop behind GetMessageA: it takes the queued messages
// (queued_messages.h) and sleeps until the X server or a timer has more.
#pragma once

#include "platform/winapi.h"

// Waits for the next message of any window and takes it; false for the quit
// message. Nested loops (message boxes, menus) use it as GetMessageA does.
bool NextMessage(MSG* message);

// A nested loop: dispatches every message until `done` is set. A quit
// message ends it early and is posted again for the loop outside; false then.
bool RunNestedLoop(const bool& done);
