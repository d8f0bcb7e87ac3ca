// Copies from twins into a window with alpha (a compositing desktop's): the
// window's pixels are opaque inside its region and clear outside, so the
// twin is composed into it through a 1-bit mask of the region, with XRender.
#pragma once

#include <X11/extensions/Xrender.h>

struct NativeWindow;
struct X11Connection;

// `source` (a colour twin's picture, no transform) at (source_x, source_y)
// into (x, y) of the window, which has alpha; false without XRender or a
// format for the window.
bool ComposeIntoAlphaWindow(X11Connection& x, NativeWindow& window, Picture source, int x_at,
                            int y_at, int width, int height, int source_x, int source_y);

// The window's picture and mask go with it.
void FreeAlphaPictures(X11Connection& x, NativeWindow& window);
