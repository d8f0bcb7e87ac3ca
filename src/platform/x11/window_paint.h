// Paint requests of a window and the pixels that reach it.
#pragma once

#include <X11/Xlib.h>

#include "platform/winapi.h"

struct NativeWindow;
struct X11Connection;

void InvalidateWhole(NativeWindow& window);
// Adds a rectangle (window coordinates) to what needs painting.
void InvalidateArea(NativeWindow& window, RECT area);
// Puts back what the window showed in `area` from the layer's copy of its
// pixels; false when it keeps none that is up to date (a paint is due).
bool RestoreFromImage(NativeWindow& window, RECT area);
// Copies (source_x, source_y) of a pixmap of the window's depth to (x, y)
// of the window, clipped to it, and keeps it for restores.
bool CopyIntoWindow(X11Connection& x, NativeWindow& window, Drawable source, int x_at, int y_at,
                    int width, int height, int source_x, int source_y);
// Takes the paint request away without painting (the layer's own windows).
void Validate(NativeWindow& window);
// The window's image and drawing state go with it.
void FreePaintResources(NativeWindow& window);
