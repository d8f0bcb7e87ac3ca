// The region a window owns as its shape.
#pragma once

struct NativeWindow;
struct X11Connection;

// Deletes the window's region, when it has one (the window is going away).
void ReleaseWindowRegion(NativeWindow& window);

// A window with alpha takes the shape a SetWindowRgn gave it once it has
// been painted whole: called after each whole paint.
void SendDueShape(X11Connection& x, NativeWindow& window);
