// Compositing desktops: whether a compositing manager runs, and the visual
// with alpha that lets such a desktop show through the clear parts of a
// window even where it ignores the window's shape.
#pragma once

#include <X11/Xlib.h>

struct X11Connection;
struct NativeWindow;

// Looked for once, when a window first needs it.
struct CompositingState {
  bool looked_for_visual = false;
  Visual* alpha_visual = nullptr;  // 32-bit TrueColor, colours 0x00RRGGBB
  Colormap alpha_colormap = 0;
};

// A compositing manager owns _NET_WM_CM_Sn of our screen (one round trip,
// so a manager started or ended later is seen).
bool CompositorRuns(X11Connection& x);

// Whether the desktop draws windows with their alpha. Xwayland composites
// every window too: its test belongs here beside the manager's.
bool DesktopShowsAlpha(X11Connection& x);

// The visual a new window is made with: the program's own windows, which
// it may shape, take the one with alpha where the desktop shows alpha; the
// rest (and every window on a plain server) the screen's.
void ChooseVisual(X11Connection& x, NativeWindow& window);
// The colormap a window of that visual is made with.
Colormap ColormapOf(const X11Connection& x, const NativeWindow& window);
