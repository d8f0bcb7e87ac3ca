// How pointer events become the parameters of mouse messages: client
// coordinates packed into lParam and the key-state flags of wParam.
#pragma once

#include "platform/winapi.h"

// Low 16 bits x, high 16 bits y, each kept as a signed 16-bit value, so a
// point left of or above the window (while captured) reads back negative.
LPARAM PackClientPoint(int x, int y);

// The buttons and keys held, in our own terms (no X masks here).
struct HeldKeys {
  bool left = false;
  bool right = false;
  bool middle = false;
  bool shift = false;
  bool control = false;
};

// The key flags a message carries: what is held once the event has
// happened. `held` is the state before it; `button` (1 left, 2 middle,
// 3 right, 0 none) was pressed when `press` is true, released otherwise.
WPARAM MouseKeyFlags(HeldKeys held, int button, bool press);
