// Device contexts that draw into a native window, for the windowing half of
// the layer: GetDC, GetWindowDC and BeginPaint hand these out, ReleaseDC and
// EndPaint free them. Copies into such a context are clipped to the window's
// size and go to the window through NativePutPixels. Where a copy needs the
// window's own pixels (SRCAND or SRCPAINT into it, or a copy from it), they
// are read from the window itself (NativeReadWindow), never from the screen
// beneath; only its part on the screen (ClientToScreen) takes part.
#pragma once

#include "platform/winapi.h"

// A context targeting `window`, whose drawable area is `width` by `height`
// pixels from its top-left corner. Text colour black, background white, as
// every new context. Null when out of memory.
HDC CreateWindowContext(HWND window, int width, int height);
// The same for a paint: copies into it reach only `area`, the part of the
// window that needed painting, as the platform's paint contexts do. A paint
// of a few pixels neither sends the rest of the window nor reads it.
HDC CreatePaintContext(HWND window, int width, int height, const RECT& area);

// The window the context draws into; null for any other kind of context.
HWND WindowOfContext(HDC context);

// Frees a context made by CreateWindowContext; 0 for any other context.
int FreeWindowContext(HDC context);

// Gives back the pixel buffers kept with the freed contexts: after the
// dialogs have gone, the cat's own paints need far smaller ones.
void FreeSpareContextBuffers();
