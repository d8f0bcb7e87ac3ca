// Whether the desktop can show the cat: an X display to open and the shape
// extension that cuts the window to the cat's outline. Start-up asks this
// before creating anything, so it can say what is missing and end.
#pragma once

enum class DisplayStatus { kReady, kNoDisplay, kNoShapeExtension };

// Opens the display if it is not open yet.
DisplayStatus QueryDisplayStatus();
