// The region a window owns as its shape.
#pragma once

struct NativeWindow;

// Deletes the window's region, when it has one (the window is going away).
void ReleaseWindowRegion(NativeWindow& window);
