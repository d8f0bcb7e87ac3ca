// Keeping top-most windows above the others. A window manager does it by
// _NET_WM_STATE_ABOVE; on a bare X server we raise them ourselves whenever
// another window is mapped or raised over them.
#pragma once

#include <X11/Xlib.h>

struct NativeWindow;

// Called when a top-most window is shown on a desktop without a manager:
// from then on the layer hears of other windows' stacking, and the window
// is raised over whatever came up before that.
void WatchStacking(const NativeWindow& window);

// An event about some child of the root window.
void HandleRootEvent(const XEvent& event);

// Around a change of our own windows' place or stacking: the root's notice
// of it would only wake the program to be ignored, so it is not asked for.
void PauseStackingWatch(Display* display);
void ResumeStackingWatch(Display* display);
