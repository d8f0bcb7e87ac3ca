// Antialiased text for the layer's own windows (boxes, menus) through Xft.
// The font is loaded when the first box or menu opens, never before: a cat
// that only walks holds no font.
#pragma once

#include <X11/Xft/Xft.h>

#include <cstdint>
#include <string_view>

#include "platform/x11/text_wrap.h"

struct UiFont {
  XftFont* font = nullptr;
  int ascent = 0;
  int descent = 0;
  int line_height = 0;
};

struct XftLibrary;

// The user-interface font once opened, and the library that draws with it.
struct UiTextState {
  UiFont font;
  bool tried = false;
  const XftLibrary* xft = nullptr;  // set once the font is open
  int dpi = 0;                      // the screen's, read when first asked (screen_dpi.h)
  int open_windows = 0;             // menus, boxes and dialogs drawing text (ui_windows.h)
};

// The sans-serif user-interface font; nullptr when none can be opened.
const UiFont* OpenUiFont();
// Closes it; the next OpenUiFont opens it again.
void CloseUiFont();
// Closes a font of Xft's opened for the layer's text.
void CloseXftFont(XftFont* font);

int UiTextWidth(const UiFont& font, std::string_view text);
// A measure for WrapText with this font.
TextMeasure UiMeasure(const UiFont& font);

// Drawing onto one drawable (a window's back buffer): Xft state and colours.
struct UiCanvas {
  Drawable drawable = 0;
  GC gc = nullptr;
  XftDraw* draw = nullptr;
};

UiCanvas OpenCanvas(Drawable drawable);
void CloseCanvas(UiCanvas& canvas);

void FillBox(const UiCanvas& canvas, int x, int y, int width, int height, uint32_t rgb);
// A one-pixel outline just inside the given box.
void OutlineBox(const UiCanvas& canvas, int x, int y, int width, int height, uint32_t rgb);
// `baseline` is the y of the text's baseline.
void DrawUiText(const UiCanvas& canvas, const UiFont& font, int x, int baseline,
                std::string_view text, uint32_t rgb);
