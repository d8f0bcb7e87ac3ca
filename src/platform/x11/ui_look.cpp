/*
 * Draws the push button in layers, face, edges, then label, since each covers what lies beneath.
 */
#include "platform/x11/ui_look.h"

int CentredBaseline(const UiFont& font, int top, int height) {
  // With height 23, ascent 12 and descent 3, the 8 spare pixels are halved and the baseline lies
  // at top + 16.
  return top + (height - font.ascent - font.descent) / 2 + font.ascent;
}

void DrawPushButton(const UiCanvas& canvas, const UiFont& font, int x, int y, int width, int height,
                    std::string_view label, ButtonLook look) {
  // A held button whose pointer has moved off it is drawn as not pressed.
  const bool down = look.down && look.hot;
  FillBox(canvas, x, y, width, height,
          down       ? kUiPressedFace
          : look.hot ? kUiHotFace
                     : kUiButtonFace);
  const uint32_t edge = down                            ? kUiPressedEdge
                        : (look.hot || look.as_default) ? kUiAccent
                                                        : kUiButtonEdge;
  OutlineBox(canvas, x, y, width, height, edge);
  if (look.as_default) OutlineBox(canvas, x + 1, y + 1, width - 2, height - 2, edge);
  const int label_x = x + (width - UiTextWidth(font, label)) / 2;
  DrawUiText(canvas, font, label_x, CentredBaseline(font, y, height), label, kUiText);
}
