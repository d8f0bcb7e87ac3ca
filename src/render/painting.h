// Putting the cat on the screen: composing and copying the frame, the
// timer's step, and moving the window with the cat.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// The cat window's WM_PAINT.
void PaintCatWindow(HWND window);
// The cat window's WM_TIMER: one engine step, then shape, move and repaint.
void HandleTick(HWND window);
// In display mode 0, reads what the screen shows behind the window anew,
// for a window about to come back after it was hidden: called while it is
// still away, so the read sees the desktop alone.
void ReadBackgroundAgain();
// Moves the window to (window_x, window_y) when it left (old_x, old_y);
// otherwise repaints it in place when `repaint` is set.
void MoveAndRepaint(HWND window, int32_t old_x, int32_t old_y, int repaint);
