// Where windows stand and whether they show: SetWindowPos, MoveWindow,
// ShowWindow and what the server reports back about mapping and placing.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

struct NativeWindow;

// The events every window listens to. Until it is shown it also hears of
// its mapping and reparenting (StructureNotifyMask); afterwards it does
// not, so that a manager's notices of each move never wake the program.
inline constexpr long kWindowEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                      PointerMotionMask | KeyPressMask | KeyReleaseMask |
                                      EnterWindowMask | LeaveWindowMask;

// What a shown window listens to (a hidden one also hears of its mapping).
long ShownEvents(const NativeWindow& window);

// The window became viewable. Managed windows are checked once per showing
// to stand where the program put them; a manager that placed them elsewhere
// is overruled.
void WindowMapped(NativeWindow& window);
void WindowReparented(NativeWindow& window, Window parent);
// Where a dialog or a box now stands, after the user moved it.
void WindowConfigured(NativeWindow& window, const XConfigureEvent& event);

// A manager that was still starting may drop a request to show a window; a
// window asked to show that has not appeared is asked again now and then.
// The time of the next such check, or -1 when no window waits.
int64_t NextMapRetry();
void RetryUnansweredMaps(int64_t now_ms);
