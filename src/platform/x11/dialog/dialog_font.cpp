/*
 * Opens the sans-serif face through Xft at the sizes dialogs ask for and measures it for their
 * layout. OpenDialogFont looks in the layer's list first and adds a size only when it is new;
 * CloseDialogFonts empties that list, which ends every pointer handed out.
 */
#include "platform/x11/dialog/dialog_font.h"

#include <cstdio>

#include "platform/x11/screen_dpi.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"
#include "platform/x11/xft_library.h"

namespace {

constexpr int kLeading = 2;

std::vector<std::unique_ptr<SizedFont>>& OpenFonts() { return Layer().dialog_fonts.open; }

// Every name maps to the one face we can count on; the size is kept.
XftFont* OpenFace(int points) {
  X11Connection* x = X11Open();
  const XftLibrary* library = OpenXftLibrary();
  // The layer's text functions start working once its own font is open.
  if (x == nullptr || library == nullptr || OpenUiFont() == nullptr) return nullptr;
  char pattern[96];
  std::snprintf(pattern, sizeof pattern, "sans-serif:size=%d:dpi=%d:antialias=true:hinting=true",
                points, ScreenDpi());
  return library->font_open_name(x->display, x->screen, pattern);
}

}  // namespace

// The name is ignored. A size of zero or less opens at 8 points but is filed under the number
// asked for, so the same request finds it again. The pointer stays good as the list grows, because
// each entry is allocated on its own.
const UiFont* OpenDialogFont(const char*, int points) {
  for (const auto& open : OpenFonts()) {
    if (open->points == points) return &open->font;
  }
  XftFont* face = OpenFace(points > 0 ? points : 8);
  if (face == nullptr) return nullptr;
  auto sized = std::make_unique<SizedFont>();
  sized->points = points;
  sized->font.font = face;
  sized->font.ascent = face->ascent;
  sized->font.descent = face->descent;
  sized->font.line_height = face->ascent + face->descent + kLeading;
  OpenFonts().push_back(std::move(sized));
  return &OpenFonts().back()->font;
}

void CloseDialogFonts() {
  for (const auto& open : OpenFonts()) CloseXftFont(open->font.font);
  OpenFonts().clear();
  OpenFonts().shrink_to_fit();
}

DialogBaseUnits FontBaseUnits(const UiFont& font) {
  return BaseUnitsOf(UiTextWidth(font, kBaseUnitAlphabet), font.ascent + font.descent);
}
