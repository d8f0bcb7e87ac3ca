// A window the program alone moves (the cat's) under a window manager that
// refuses those moves: it answers each request with a place of its own, as
// weston's does for a frameless utility window. The layer keeps knowing
// where the window really is, and once the refusal is plain it shows the
// window unmanaged (override-redirect), where it goes wherever the program
// puts it.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/move_watch.h"

struct NativeWindow;

// The window was shown managed: its moves are watched afresh.
void WatchMoves(NativeWindow& window);
// The program asked the manager to put the window at its place.
void NoteAskedPlace(NativeWindow& window);
// Before a move: where the last one took the window, for the first moves
// after showing (one round trip each).
void CheckAnsweredMove(NativeWindow& window);
// The manager or the server says the window stands at `place` (root
// coordinates): the layer takes that as where the window is, and leaves
// the window to the manager no more once it refuses.
void NoteReportedPlace(NativeWindow& window, MovePlace place);
