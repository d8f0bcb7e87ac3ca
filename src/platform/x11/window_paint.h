// Paint requests of a window and the pixels that reach it.
#pragma once

#include "platform/winapi.h"

struct NativeWindow;

void InvalidateWhole(NativeWindow& window);
// Adds a rectangle (window coordinates) to what needs painting.
void InvalidateArea(NativeWindow& window, RECT area);
// Puts back what the window showed in `area` from the layer's copy of its
// pixels; false when it keeps none that is up to date (a paint is due).
bool RestoreFromImage(NativeWindow& window, RECT area);
// Takes the paint request away without painting (the layer's own windows).
void Validate(NativeWindow& window);
// The window's image and drawing state go with it.
void FreePaintResources(NativeWindow& window);
