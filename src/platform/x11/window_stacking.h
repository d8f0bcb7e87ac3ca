// Keeping top-most windows above the others. A window manager does it by
// _NET_WM_STATE_ABOVE; on a bare X server we do it ourselves, and so do
// other programs' top-most windows (other cats among them). So that none of
// them fight, a top-most window of ours is put back on top only when a
// normal window covers it, and then just above that window: never over
// another top-most one (one that says _NET_WM_STATE_ABOVE, or an
// override-redirect one). The server tells a window when something comes to
// cover it (VisibilityNotify); windows moving elsewhere never wake us.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <limits>

// When the windows' stacking was last looked at, and what that look found.
struct StackingWatch {
  bool started = false;
  bool root_watch = false;  // a compositing manager runs: no visibility news
  bool pending = false;
  // The last look moved nothing though something covers a window: other
  // top-most windows over it, as cats walking together keep each other.
  bool settled = false;
  int64_t last_check_ms = std::numeric_limits<int64_t>::min() / 2;
};

struct NativeWindow;

// What a top-most window that keeps itself on top listens to besides.
long StackingEvents(const NativeWindow& window);

// Called when a top-most window is shown on a desktop without a manager. A
// compositing manager draws every window apart, so the server never says
// one is covered: there the layer hears of every other window's mapping
// and moves instead.
void WatchStacking(NativeWindow& window);

// The server's word on what covers one of our windows.
void HandleVisibility(NativeWindow& window, const XVisibilityEvent& event);
// An event about some child of the root window.
void HandleRootEvent(const XEvent& event);

// The stacking is looked at again after something came to cover a window,
// at most once in kStackingCheckGapMs: a flood of notices costs one look.
// After a look that found only top-most windows over ours (cats that walk
// together cover each other at every step), the next comes later, until a
// window of ours is uncovered again.
inline constexpr int64_t kStackingCheckGapMs = 100;
inline constexpr int64_t kStackingSettledGapMs = 1000;
// When the next look is due, or -1 when none is.
int64_t NextStackingCheck();
void CheckStackingIfDue(int64_t now_ms);
