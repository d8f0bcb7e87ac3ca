// Which of the server's visuals Xlib keeps. It holds every one the server
// lists, 56 bytes each, for the connection's life, and a server with GL
// lists hundreds (Xvfb 390 of them, 21 KB); our windows are made with two.
#pragma once

#include <X11/Xlib.h>

// Keeps, of the screen's visuals, its own and the first TrueColor visual of
// 32 bits (the one XMatchVisualInfo finds for a window with alpha), in the
// order listed. Each depth's list shrinks to what it keeps (it is Xlib's,
// from the C allocator, freed when it keeps none) and the screen's visual
// is pointed at where its list now is. Xlib then turns the id of any other
// visual (another program's window's) into no visual.
void KeepUsedVisuals(Screen& screen);

// The screen's visual of that id; null when the screen keeps none of it.
Visual* FindVisual(Screen& screen, VisualID id);
