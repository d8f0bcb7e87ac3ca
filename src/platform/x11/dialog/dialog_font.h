// The font a dialog template names, as the desktop has it: "MS Sans Serif"
// and every other name become the desktop's sans-serif face (fontconfig
// picks it; DejaVu Sans where nothing else is installed), antialiased, at
// the template's size in points on a 96 dpi screen.
#pragma once

#include "platform/x11/dialog/dialog_units.h"

struct UiFont;

// Opened once per size and kept; nullptr when no font can be opened.
const UiFont* OpenDialogFont(const char* name, int points);

// The font's base units, measured from its glyphs.
DialogBaseUnits FontBaseUnits(const UiFont& font);
