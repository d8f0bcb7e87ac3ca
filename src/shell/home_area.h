// The cat's home: the monitor it lives on, whose work area (the monitor
// without its panels) is screen_left, screen_top, screen_width and
// screen_height. At start-up it is the primary monitor; carrying the cat
// onto another monitor makes that one home; when the desktop changes the
// area is read again and the cat is brought back inside it.
#pragma once

#include "platform/winapi.h"

// The primary monitor's work area, or the whole screen when the platform
// tells of no monitor.
void ReadScreenArea();
// While the cat is carried: the monitor under the screen point (or the
// nearest one) becomes home, when the margins fit in its work area.
void FollowCarriedCat(POINT pointer);
// The monitors, the screen's size or the panels changed: the home's work
// area is read again (the primary monitor's when home is gone), and a cat
// outside the new limits is put back at the nearest place inside.
void FollowDesktopChange(HWND window);
