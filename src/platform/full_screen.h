// Whether the user is watching something full screen on a monitor (a film,
// a game, a presentation): the window that has the user's attention covers
// the whole monitor as a full-screen window.
#pragma once

#include "platform/winapi.h"

// 1 when the active (foreground) window is full screen over all of
// `monitor`, else 0. Cheap enough to ask on every tick.
int FullScreenCoversMonitor(HMONITOR monitor);
