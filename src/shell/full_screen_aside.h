// The cat steps aside for a full-screen window (a film, a game): while the
// active window covers the cat's monitor full screen, the cat window is
// hidden and its behaviour stands still; when that ends it shows again
// where it was. Open dialogs are left as they are.
#pragma once

#include "platform/winapi.h"

// Asked on every tick before the cat's step: 1 while the cat is out of
// sight (the tick then does nothing more), 0 while it is on show. A cat
// held by the user is let go first.
int StepAsideForFullScreen(HWND window);
