// The font a dialog template names, as the desktop has it: "MS Sans Serif"
// and every other name become the desktop's sans-serif face (fontconfig
// picks it; DejaVu Sans where nothing else is installed), antialiased, at
// the template's size in points on the screen's dpi (see screen_dpi.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/x11/dialog/dialog_units.h"
#include "platform/x11/ui_text.h"

// One opened size of the face.
struct SizedFont {
  int points = 0;
  UiFont font;
};

// The dialog fonts opened so far, one per size.
struct DialogFontState {
  std::vector<std::unique_ptr<SizedFont>> open;
};

// Opened once per size and kept; nullptr when no font can be opened.
const UiFont* OpenDialogFont(const char* name, int points);
// Closes every size opened, before the layer's own font: no dialog may
// still use them.
void CloseDialogFonts();

// The font's base units, measured from its glyphs.
DialogBaseUnits FontBaseUnits(const UiFont& font);
