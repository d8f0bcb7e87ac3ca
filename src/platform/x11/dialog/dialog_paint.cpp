/*
 * Paints the whole dialog into an off-screen pixmap kept in the DialogState, then copies just the
 * invalid rectangle to the window. PaintDialogFace fills the face and passes each control to
 * DrawControl, which picks the routine for its kind. These routines share one canvas and graphics
 * context, so a routine that changes the line attributes has to put them back. Hover, press and
 * focus are indices in the DialogState, matched against the control being drawn. FreeDialogPaint
 * releases the pixmap and must run before the state is deleted.
 */
#include "platform/x11/dialog/dialog_paint.h"

// The dialog's face and its controls, drawn in a buffer and copied to the
// window where it needs painting: a light grey face, thin borders, the
// default button and the focus marked, hover shown.
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "platform/x11/dialog/dialog_caret.h"
#include "platform/x11/dialog/dialog_controls.h"
#include "platform/x11/dpi_rules.h"
#include "platform/x11/native_window.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/screen_dpi.h"
#include "platform/x11/text_wrap.h"
#include "platform/x11/ui_look.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/x11_connection.h"

namespace {

// At 96 dpi; larger on a denser screen, as the font is.
constexpr int kRadioSize = 13;
constexpr int kRadioGap = 4;

struct Painter {
  X11Connection& x;
  const DialogState& dialog;
  UiCanvas& canvas;
  const UiFont& font;
};

unsigned long PixelOf(const X11Connection& x, uint32_t rgb) {
  return PixelFromRgb(rgb, {x.visual->red_mask, x.visual->green_mask, x.visual->blue_mask});
}

// Matches by address, so the control has to be the record held in dialog.controls, not a copy. A
// focus of -1 means no control has it.
bool HasFocus(const DialogState& dialog, const DialogControl& control) {
  return dialog.focus >= 0 && dialog.controls[static_cast<size_t>(dialog.focus)].get() == &control;
}

// Pass only controls from the list: the -1 for a stranger equals the idle value of hot and
// pressed.
int IndexOf(const DialogState& dialog, const DialogControl& control) {
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    if (dialog.controls[i].get() == &control) return static_cast<int>(i);
  }
  return -1;
}

void DottedBox(const Painter& p, int x, int y, int width, int height) {
  // Keeps the sizes below from reaching zero or turning into huge unsigned values.
  if (width <= 1 || height <= 1) return;
  XSetForeground(p.x.display, p.canvas.gc, PixelOf(p.x, kUiText));
  XSetLineAttributes(p.x.display, p.canvas.gc, 1, LineOnOffDash, CapButt, JoinMiter);
  static const char kDots[] = {1, 1};
  XSetDashes(p.x.display, p.canvas.gc, 0, kDots, 2);
  // XDrawRectangle covers one pixel more than the width and height it is given, so a box 10 wide
  // is passed as 9.
  XDrawRectangle(p.x.display, p.canvas.drawable, p.canvas.gc, x, y,
                 static_cast<unsigned>(width - 1), static_cast<unsigned>(height - 1));
  // Later controls draw with the same graphics context and would get dotted lines without this.
  XSetLineAttributes(p.x.display, p.canvas.gc, 1, LineSolid, CapButt, JoinMiter);
}

// The button that Enter presses: the focused push button, else the
// template's default one.
bool DrawnAsDefault(const DialogState& dialog, const DialogControl& control) {
  // While a push button has the focus it alone is marked, even if the template names another
  // default; with the focus elsewhere the mark goes back to the template's.
  if (dialog.focus >= 0 && IsPushButton(*dialog.controls[static_cast<size_t>(dialog.focus)])) {
    return HasFocus(dialog, control);
  }
  return IsDefaultButton(control);
}

void DrawButtonControl(const Painter& p, const DialogControl& c) {
  const PixelBox& b = c.box;
  const int index = IndexOf(p.dialog, c);
  const ButtonLook look{p.dialog.hot == index, p.dialog.pressed == index,
                        DrawnAsDefault(p.dialog, c)};
  DrawPushButton(p.canvas, p.font, b.x, b.y, b.width, b.height, c.text, look);
  if (HasFocus(p.dialog, c)) DottedBox(p, b.x + 3, b.y + 3, b.width - 6, b.height - 6);
}

void DrawRadio(const Painter& p, const DialogControl& c) {
  const PixelBox& b = c.box;
  bool hot = p.dialog.hot == IndexOf(p.dialog, c);
  const int dpi = ScreenDpi();
  const int size = PixelsAtDpi(kRadioSize, dpi);
  const auto side = static_cast<unsigned>(size);
  // Centres the circle in the control's height: a 13 pixel circle in a box 20 high starts 3 pixels
  // down.
  int top = b.y + (b.height - size) / 2;
  Display* d = p.x.display;
  XSetForeground(d, p.canvas.gc, PixelOf(p.x, hot ? kUiHotFace : kUiField));
  // X measures arc angles in 64ths of a degree, so 360 * 64 is the full circle. The outline below
  // takes side - 1 because a drawn arc reaches one pixel further than a filled one.
  XFillArc(d, p.canvas.drawable, p.canvas.gc, b.x, top, side, side, 0, 360 * 64);
  XSetForeground(d, p.canvas.gc, PixelOf(p.x, hot ? kUiAccent : kUiRadioEdge));
  XDrawArc(d, p.canvas.drawable, p.canvas.gc, b.x, top, side - 1, side - 1, 0, 360 * 64);
  if (c.checked) {
    // The dot is inset on both sides: at 96 dpi a 13 pixel circle leaves a dot of 13 - 2 * 3 = 7.
    const int inset = PixelsAtDpi(3, dpi);
    XSetForeground(d, p.canvas.gc, PixelOf(p.x, hot ? kUiAccent : kUiRadioEdge));
    XFillArc(d, p.canvas.drawable, p.canvas.gc, b.x + inset, top + inset, side - 2 * inset,
             side - 2 * inset, 0, 360 * 64);
  }
  int text_x = b.x + size + PixelsAtDpi(kRadioGap, dpi);
  int baseline = CentredBaseline(p.font, b.y, b.height);
  DrawUiText(p.canvas, p.font, text_x, baseline, c.text, kUiText);
  if (HasFocus(p.dialog, c)) {
    int width = UiTextWidth(p.font, c.text);
    // The frame stands one pixel clear of the caption on the left, above and below, and two on the
    // right.
    DottedBox(p, text_x - 1, baseline - p.font.ascent - 1, width + 3,
              p.font.ascent + p.font.descent + 2);
  }
}

int PrefixWidth(const UiFont& font, const EditModel& edit, size_t count) {
  return UiTextWidth(font, std::string_view(edit.text).substr(0, count));
}

// The text is drawn in a pixmap of the text area's size, which clips it.
void DrawEditText(const Painter& p, const DialogControl& c, const PixelBox& area) {
  Pixmap clip = XCreatePixmap(p.x.display, p.canvas.drawable, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), static_cast<unsigned>(p.x.depth));
  UiCanvas inner = OpenCanvas(clip);
  const EditModel& e = c.edit;
  FillBox(inner, 0, 0, area.width, area.height, kUiField);
  int baseline = CentredBaseline(p.font, 0, area.height);
  // Starting at -scroll slides the text left: with a scroll of 30, what lies 30 pixels into the
  // text appears at the left edge.
  DrawUiText(inner, p.font, -e.scroll, baseline, e.text, kUiText);
  bool focused = HasFocus(p.dialog, c);
  if (focused && EditHasSelection(e)) {
    // The caret may stand on either side of the anchor, so the lower index is the left end. The
    // selection is painted over the text already drawn: first the band, then the same characters
    // in the selected colour.
    size_t start = std::min(e.caret, e.anchor);
    int left = PrefixWidth(p.font, e, start) - e.scroll;
    std::string_view selected = EditSelection(e);
    FillBox(inner, left, 1, UiTextWidth(p.font, selected), area.height - 2, kUiSelection);
    DrawUiText(inner, p.font, left, baseline, selected, kUiSelectedText);
  }
  if (focused && CaretShown(p.dialog)) {
    int caret_x = PrefixWidth(p.font, e, e.caret) - e.scroll;
    // The caret is one pixel wide and is held to the last column, so at caret_x 100 in an area 100
    // wide it is drawn at 99.
    FillBox(inner, std::min(caret_x, area.width - 1), 2, 1, area.height - 4, kUiText);
  }
  // X carries out one connection's requests in order, so the pixmap can be freed right after the
  // copy is queued.
  XCopyArea(p.x.display, clip, p.canvas.drawable, p.canvas.gc, 0, 0,
            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x, area.y);
  CloseCanvas(inner);
  XFreePixmap(p.x.display, clip);
}

void DrawEdit(const Painter& p, const DialogControl& c) {
  const PixelBox& b = c.box;
  FillBox(p.canvas, b.x, b.y, b.width, b.height, kUiField);
  OutlineBox(p.canvas, b.x, b.y, b.width, b.height,
             HasFocus(p.dialog, c) ? kUiAccent : kUiFieldEdge);
  DrawEditText(p, c, EditTextArea(c));
}

void DrawText(const Painter& p, const DialogControl& c) {
  std::vector<std::string_view> lines = WrapText(c.text, c.box.width, UiMeasure(p.font));
  int baseline = c.box.y + p.font.ascent;
  for (std::string_view line : lines) {
    // A line is drawn if its top is inside the box, so the last may hang over the bottom. In a box
    // 30 high with lines of 14, those at 0, 14 and 28 are drawn and the one at 42 is not.
    if (baseline - p.font.ascent >= c.box.y + c.box.height) break;
    DrawUiText(p.canvas, p.font, c.box.x, baseline, line, kUiText);
    baseline += p.font.line_height;
  }
}

// A thin line round the group, broken where its caption sits.
void DrawGroupBox(const Painter& p, const DialogControl& c) {
  const PixelBox& b = c.box;
  // The top line runs through the middle of the caption: an ascent of 11 and descent of 3 put it 7
  // pixels down. The height shrinks by the same amount, so the bottom edge stays at the box's.
  int line_y = b.y + (c.text.empty() ? 0 : (p.font.ascent + p.font.descent) / 2);
  OutlineBox(p.canvas, b.x, line_y, b.width, b.y + b.height - line_y, kUiFrameLine);
  if (c.text.empty()) return;
  int caption_x = b.x + 8;
  int width = UiTextWidth(p.font, c.text);
  // Wipes the line behind the caption, with two pixels to spare at each end.
  FillBox(p.canvas, caption_x - 2, b.y, width + 4, p.font.ascent + p.font.descent, kUiFace);
  DrawUiText(p.canvas, p.font, caption_x, b.y + p.font.ascent, c.text, kUiText);
}

// Each pixel a square of the dpi's whole scale (2 at 192 dpi), as the
// dialog around it grows with its font.
void DrawPicture(const Painter& p, const DialogControl& c) {
  if (c.picture.empty()) return;
  const int k = WholeScaleAtDpi(ScreenDpi());
  const int width = c.picture_width * k, height = c.picture_height * k;
  // Created without data and with a line length of 0, so that Xlib works out bytes_per_line from
  // the 32-bit padding; the buffer is sized from that afterwards.
  XImage* image =
      XCreateImage(p.x.display, p.x.visual, static_cast<unsigned>(p.x.depth), ZPixmap, 0, nullptr,
                   static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return;
  std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * height);
  image->data = data.data();
  ChannelMasks masks{p.x.visual->red_mask, p.x.visual->green_mask, p.x.visual->blue_mask};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Integer division repeats each source pixel k times both ways: with k 2 and a picture 10
      // wide, row 3, column 5 reads 1 * 10 + 2 = 12.
      const size_t at = static_cast<size_t>(row / k) * c.picture_width + column / k;
      XPutPixel(image, column, row, PixelFromRgb(c.picture[at], masks));
    }
  }
  XPutImage(p.x.display, p.canvas.drawable, p.canvas.gc, image, 0, 0, c.box.x, c.box.y,
            static_cast<unsigned>(width), static_cast<unsigned>(height));
  image->data = nullptr;  // ours, freed with the vector
  XDestroyImage(image);
}

void DrawControl(const Painter& p, const DialogControl& c) {
  // There is no default case, which lets the compiler warn when a new ControlKind is left out.
  switch (c.kind) {
    case ControlKind::kPushButton:
      return DrawButtonControl(p, c);
    case ControlKind::kRadio:
      return DrawRadio(p, c);
    case ControlKind::kEdit:
      return DrawEdit(p, c);
    case ControlKind::kText:
      return DrawText(p, c);
    case ControlKind::kGroupBox:
      return DrawGroupBox(p, c);
    case ControlKind::kPicture:
      return DrawPicture(p, c);
  }
}

// The pixmap is made at the first paint with the window's size at that time, and reused until
// FreeDialogPaint clears the handle.
Pixmap FaceBuffer(X11Connection& x, DialogState& dialog, const NativeWindow& window) {
  if (dialog.face_buffer == 0) {
    dialog.face_buffer =
        XCreatePixmap(x.display, window.xid, static_cast<unsigned>(window.width),
                      static_cast<unsigned>(window.height), static_cast<unsigned>(x.depth));
  }
  return dialog.face_buffer;
}

}  // namespace

// Controls first made are on top: they are drawn last, over the ones
// after them.
void PaintDialogFace(DialogState& dialog) {
  X11Connection* x = X11IfOpen();
  NativeWindow* window = LiveWindow(dialog.window);
  if (x == nullptr || window == nullptr || dialog.font == nullptr) return;
  // Only the procedure's own painting was asked for: the face there is
  // already on the screen, under what the procedure draws.
  if (window->keeps_background) return;
  // With no invalid area recorded the whole window is copied.
  RECT area = window->invalid ? window->invalid_rect : RECT{0, 0, window->width, window->height};
  UiCanvas canvas = OpenCanvas(FaceBuffer(*x, dialog, *window));
  Painter painter{*x, dialog, canvas, *dialog.font};
  // The buffer is redrawn in full whatever the invalid area is; only the copy to the window is
  // limited to it.
  FillBox(canvas, 0, 0, window->width, window->height, kUiFace);
  for (auto control = dialog.controls.rbegin(); control != dialog.controls.rend(); ++control) {
    DrawControl(painter, **control);
  }
  // painted_serial is the number of the XCopyArea that follows, so no other request may be issued
  // between the two. It is recorded only when that copy covers the whole window.
  bool whole = area.left == 0 && area.top == 0 && area.right == window->width &&
               area.bottom == window->height;
  // XNextRequest counts the requests XCB sent since Xlib's last one too.
  if (whole) window->painted_serial = XNextRequest(x->display);
  XCopyArea(x->display, canvas.drawable, window->xid, canvas.gc, area.left, area.top,
            static_cast<unsigned>(area.right - area.left),
            static_cast<unsigned>(area.bottom - area.top), area.left, area.top);
  CloseCanvas(canvas);
}

void FreeDialogPaint(DialogState& dialog) {
  X11Connection* x = X11IfOpen();
  if (x != nullptr && dialog.face_buffer != 0) XFreePixmap(x->display, dialog.face_buffer);
  // Cleared so that a second call frees nothing and a later paint makes a new pixmap.
  dialog.face_buffer = 0;
}
