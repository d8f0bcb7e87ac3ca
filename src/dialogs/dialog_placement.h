// Where the dialogs open: beside the cat, never over it, and wholly on the
// work area of the cat's monitor.
#pragma once

#include "platform/winapi.h"

// The top-left corner for a window of `width` by `height` that stands
// beside `cat` without covering it, wholly inside `work`: to the right of
// the cat, else to its left, below, above, the first that is clear of it
// once kept inside the work area. Room is kept above the window for a title
// bar a window manager may draw outside it. When no side is clear (a window
// too large for the space around the cat), the side that covers the least
// of the cat.
POINT PlaceBeside(const RECT& cat, int width, int height, const RECT& work);

// Moves `dialog` beside `owner` (the cat) on the owner's monitor. Called
// from WM_INITDIALOG, before the dialog shows.
void PlaceBesideOwner(HWND dialog, HWND owner);
