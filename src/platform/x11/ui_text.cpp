/*
 * Opens the user-interface font through Xft, measures text with it, and draws boxes and text onto
 * a drawable. The font and the Xft function table sit in the layer's shared UiTextState, which
 * OpenUiFont fills and the other functions read. The font therefore has to be open before
 * OpenCanvas; otherwise the canvas has no XftDraw and DrawUiText draws nothing. Boxes need just
 * the canvas's GC.
 */
#include "platform/x11/ui_text.h"

#include <cstdio>

#include "platform/x11/dpi_rules.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/screen_dpi.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"
#include "platform/x11/xft_library.h"

namespace {

UiTextState& Text() { return Layer().text; }
const XftLibrary* Xft() { return Text().xft; }

// At 96 dpi; larger on a denser screen.
constexpr int kFontPixels = 13;
constexpr const char* kFontPattern = "sans-serif:pixelsize=%d:antialias=true:hinting=true";
constexpr int kLeading = 3;

unsigned long PixelOf(const X11Connection& x, uint32_t rgb) {
  return PixelFromRgb(rgb, {x.visual->red_mask, x.visual->green_mask, x.visual->blue_mask});
}

}  // namespace

const UiFont* OpenUiFont() {
  UiTextState& state = Text();
  UiFont& ui_font = state.font;
  // One attempt counts until CloseUiFont: a failure is remembered as well, so later calls return
  // nullptr without searching for a font again.
  if (state.tried) return ui_font.font ? &ui_font : nullptr;
  state.tried = true;
  X11Connection* x = X11Open();
  const XftLibrary* library = OpenXftLibrary();
  if (x == nullptr || library == nullptr) return nullptr;
  char pattern[96];
  std::snprintf(pattern, sizeof pattern, kFontPattern, PixelsAtDpi(kFontPixels, ScreenDpi()));
  ui_font.font = library->font_open_name(x->display, x->screen, pattern);
  if (ui_font.font == nullptr) return nullptr;
  // Set only after the font has opened, so a failed attempt leaves Xft() null and the text
  // functions below do nothing.
  state.xft = library;
  ui_font.ascent = ui_font.font->ascent;
  ui_font.descent = ui_font.font->descent;
  // The leading widens the distance between lines only; ascent and descent stay the font's own for
  // centring a single line.
  ui_font.line_height = ui_font.ascent + ui_font.descent + kLeading;
  return &ui_font;
}

void CloseUiFont() {
  UiTextState& state = Text();
  // This has to come before the library pointer is cleared, because CloseXftFont makes its call
  // through it.
  CloseXftFont(state.font.font);
  state.font = {};
  state.tried = false;
  state.xft = nullptr;
}

void CloseXftFont(XftFont* font) {
  X11Connection* x = X11IfOpen();
  if (x != nullptr && font != nullptr && Xft() != nullptr) Xft()->font_close(x->display, font);
}

int UiTextWidth(const UiFont& font, std::string_view text) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || Xft() == nullptr || font.font == nullptr || text.empty()) return 0;
  XGlyphInfo extents{};
  Xft()->text_extents(x->display, font.font, reinterpret_cast<const FcChar8*>(text.data()),
                      static_cast<int>(text.size()), &extents);
  // The advance to the next pen position, not the width of the ink, so spaces at the end of the
  // text count too.
  return extents.xOff;
}

TextMeasure UiMeasure(const UiFont& font) {
  // The lambda captures nothing, so it converts to the plain function pointer TextMeasure holds;
  // the font travels as the context. Its address is kept, not a copy, so the font must outlive the
  // measure.
  return {[](const void* context, std::string_view text) {
            return UiTextWidth(*static_cast<const UiFont*>(context), text);
          },
          &font};
}

UiCanvas OpenCanvas(Drawable drawable) {
  X11Connection* x = X11IfOpen();
  UiCanvas canvas;
  if (x == nullptr) return canvas;
  canvas.drawable = drawable;
  canvas.gc = XCreateGC(x->display, drawable, 0, nullptr);
  // Without an open font the canvas still gets its GC, and boxes can be drawn.
  if (Xft() != nullptr)
    canvas.draw = Xft()->draw_create(x->display, drawable, x->visual, x->colormap);
  return canvas;
}

void CloseCanvas(UiCanvas& canvas) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  // Goes through the pointer that CloseUiFont clears, so canvases are closed before the font is.
  if (canvas.draw) Xft()->draw_destroy(canvas.draw);
  if (canvas.gc) XFreeGC(x->display, canvas.gc);
  canvas = {};
}

void FillBox(const UiCanvas& canvas, int x, int y, int width, int height, uint32_t rgb) {
  X11Connection* server = X11IfOpen();
  // Sizes of 0 or less stop here: a negative one would turn into a huge unsigned width in the call
  // below.
  if (server == nullptr || width <= 0 || height <= 0) return;
  XSetForeground(server->display, canvas.gc, PixelOf(*server, rgb));
  XFillRectangle(server->display, canvas.drawable, canvas.gc, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
}

void OutlineBox(const UiCanvas& canvas, int x, int y, int width, int height, uint32_t rgb) {
  X11Connection* server = X11IfOpen();
  if (server == nullptr || width <= 1 || height <= 1) return;
  XSetForeground(server->display, canvas.gc, PixelOf(*server, rgb));
  // XDrawRectangle reaches one pixel past the size it is given, hence the 1 taken off: a box 10
  // wide at x = 5 has its edges at 5 and 14.
  XDrawRectangle(server->display, canvas.drawable, canvas.gc, x, y,
                 static_cast<unsigned>(width - 1), static_cast<unsigned>(height - 1));
}

void DrawUiText(const UiCanvas& canvas, const UiFont& font, int x, int baseline,
                std::string_view text, uint32_t rgb) {
  X11Connection* server = X11IfOpen();
  if (server == nullptr || canvas.draw == nullptr || text.empty()) return;
  // XRenderColor channels have 16 bits. Multiplying by 0x101 repeats the byte, so 0xE1 becomes
  // 0xE1E1 and 0xFF the full 0xFFFF; alpha is opaque.
  XRenderColor colour{static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101),
                      static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101),
                      static_cast<unsigned short>((rgb & 0xFF) * 0x101), 0xFFFF};
  XftColor xft_colour{};
  if (!Xft()->colour_alloc(server->display, server->visual, server->colormap, &colour,
                           &xft_colour)) {
    return;
  }
  Xft()->draw_string(canvas.draw, &xft_colour, font.font, x, baseline,
                     reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()));
  // Each successful allocation is paired with this free, so no colour outlives the call.
  Xft()->colour_free(server->display, server->visual, server->colormap, &xft_colour);
}

// Fontconfig and Xft keep their configuration and font caches until the
// process ends and never free some of it; in sanitizer builds that would
// count as leaks of ours. The leak checker asks for this list by name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libXft.so\nleak:libexpat.so\n";
}
