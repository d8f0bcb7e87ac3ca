// Where windows stand and whether they show: SetWindowPos, MoveWindow,
// ShowWindow and what the server reports back about mapping and placing.
#pragma once

#include <X11/Xlib.h>

struct NativeWindow;

// The window became viewable. Managed windows are checked once per showing
// to stand where the program put them; a manager that placed them elsewhere
// is overruled.
void WindowMapped(NativeWindow& window);
void WindowReparented(NativeWindow& window, Window parent);
void WindowConfigured(NativeWindow& window, const XConfigureEvent& event);
