// The window side of dragging: capture, the drag cursor and the window's
// move, around the engine's picking up, carrying and letting go. x and y
// carry client coordinates in their low 16 bits, each a signed value.
#pragma once

#include "platform/winapi.h"

void StartDrag(HWND window, WPARAM key_flags, LPARAM x, LPARAM y);
void TrackDrag(HWND window, WPARAM key_flags, LPARAM x, LPARAM y);
void FinishDrag(HWND window, WPARAM key_flags, LPARAM x, LPARAM y);
