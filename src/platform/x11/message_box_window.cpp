/*
 * Runs a modal message box on a nested message loop. RunMessageBox keeps the box's state in a
 * local, lays it out, and hands the window a pointer to it; the window procedure finds the state
 * through that pointer, paints from it and sets done when the box is answered. Setting done is all
 * a handler does to close the box: the loop then ends, and RunMessageBox enables the owner again
 * and destroys the window.
 */
#include "platform/x11/message_box_window.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/x11/box_icons.h"
#include "platform/x11/dpi_rules.h"
#include "platform/x11/message_box_layout.h"
#include "platform/x11/message_queue.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/mouse_params.h"
#include "platform/x11/native_window.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/popup_menu.h"
#include "platform/x11/screen_areas.h"
#include "platform/x11/screen_dpi.h"
#include "platform/x11/ui_look.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_lifecycle.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/x11_connection.h"

namespace {

constexpr const char* kButtonLabel = "OK";

// The window points at this state while the loop runs, so it must stay where it is. The lines are
// views, not copies, so text must not change once it has been wrapped.
struct BoxState {
  const UiFont* font = nullptr;
  std::string text;
  std::vector<std::string_view> lines;
  BoxLayout layout;
  BoxIcon icon = BoxIcon::kNone;
  std::vector<uint32_t> icon_pixels;
  bool hot = false;      // the pointer is over the button
  bool pressed = false;  // the left button went down on it
  bool done = false;
};

BoxIcon IconOf(UINT type) {
  // The icon is one value in these four bits, not a set of flags, so it is compared whole after
  // masking. Other icons, such as the information one, show none.
  switch (type & 0xF0) {
    case MB_ICONWARNING:
      return BoxIcon::kWarning;
    case MB_ICONERROR:
      return BoxIcon::kError;
    default:
      return BoxIcon::kNone;
  }
}

void DrawIcon(X11Connection& x, const BoxState& box, const UiCanvas& canvas) {
  if (box.icon == BoxIcon::kNone) return;
  const int size = box.layout.icon.width;
  const auto side = static_cast<unsigned>(size);
  // Created without data so that Xlib works out bytes_per_line, padding included, before the
  // buffer is sized from it.
  XImage* image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                               nullptr, side, side, 32, 0);
  if (image == nullptr) return;
  // The pixels are RGB; the masks put each channel where this visual expects it.
  ChannelMasks masks{x.visual->red_mask, x.visual->green_mask, x.visual->blue_mask};
  std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * side);
  image->data = data.data();
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      XPutPixel(image, column, row,
                PixelFromRgb(box.icon_pixels[static_cast<size_t>(row) * side + column], masks));
    }
  }
  XPutImage(x.display, canvas.drawable, canvas.gc, image, 0, 0, box.layout.icon.x,
            box.layout.icon.y, side, side);
  image->data = nullptr;  // ours, freed with the vector
  XDestroyImage(image);
}

// The box's one button is its default one.
void DrawButton(const BoxState& box, const UiCanvas& canvas) {
  const BoxRect& b = box.layout.button;
  DrawPushButton(canvas, *box.font, b.x, b.y, b.width, b.height, kButtonLabel,
                 {box.hot, box.pressed, true});
}

// Draws everything into a pixmap and copies it over in one go, so that the field is never seen
// without its text. The window is validated even when there is no connection to draw with, since
// an invalid window goes on asking for a paint.
void Paint(NativeWindow& window, BoxState& box) {
  X11Connection* x = X11IfOpen();
  Validate(window);
  if (x == nullptr) return;
  const BoxLayout& layout = box.layout;
  Pixmap buffer =
      XCreatePixmap(x->display, window.xid, static_cast<unsigned>(layout.width),
                    static_cast<unsigned>(layout.height), static_cast<unsigned>(x->depth));
  UiCanvas canvas = OpenCanvas(buffer);
  FillBox(canvas, 0, 0, layout.width, layout.band_top, kUiField);
  FillBox(canvas, 0, layout.band_top, layout.width, layout.height - layout.band_top, kUiFace);
  DrawIcon(*x, box, canvas);
  // Text is placed by its baseline while the layout gives the line's top: with top 30 and ascent
  // 12, the first line is drawn at 42.
  int baseline = layout.text.y + box.font->ascent;
  for (std::string_view line : box.lines) {
    DrawUiText(canvas, *box.font, layout.text.x, baseline, line, kUiText);
    baseline += box.font->line_height;
  }
  DrawButton(box, canvas);
  XCopyArea(x->display, buffer, window.xid, canvas.gc, 0, 0, static_cast<unsigned>(layout.width),
            static_cast<unsigned>(layout.height), 0, 0);
  CloseCanvas(canvas);
  XFreePixmap(x->display, buffer);
}

// A click counts only when the button goes down and comes up over the OK button. Dragging off
// keeps pressed but clears hot, so coming back before the release still answers; a release
// elsewhere cancels the press.
void TrackButton(NativeWindow& window, BoxState& box, LPARAM point, UINT message) {
  // The halves are signed: 0xFFFB is -5, a point left of or above the window, not 65531.
  int px = static_cast<int16_t>(LOWORD(point)), py = static_cast<int16_t>(HIWORD(point));
  bool over = box.layout.button.Contains(px, py);
  bool was_hot = box.hot, was_pressed = box.pressed;
  box.hot = over;
  if (message == WM_LBUTTONDOWN && over) box.pressed = true;
  if (message == WM_LBUTTONUP) {
    if (box.pressed && over) box.done = true;
    box.pressed = false;
  }
  // Moves that change nothing cost no repaint.
  if (box.hot != was_hot || box.pressed != was_pressed) InvalidateWhole(window);
}

LRESULT CALLBACK BoxProcedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* window = LiveWindow(handle);
  auto* box = window ? static_cast<BoxState*>(window->internal) : nullptr;
  // There is no state while the window is not yet tied to its box, or after RunMessageBox has let
  // go of it.
  if (box == nullptr) return DefWindowProcA(handle, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      Paint(*window, *box);
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN || wparam == VK_ESCAPE || wparam == VK_SPACE) box->done = true;
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      TrackButton(*window, *box, lparam, message);
      return 0;
    case WM_CLOSE:
      // Only marks the box as answered; the window lives on until RunMessageBox destroys it.
      box->done = true;
      return 0;  // the close box
    case WM_DESTROY:
      box->done = true;
      return 0;  // its owner went away
    default:
      return DefWindowProcA(handle, message, wparam, lparam);
  }
}

// Needs box.font to be set. The order matters: the icon's kind and the wrapped lines feed the
// layout, and the layout gives the size the icon is drawn at.
void LayOut(BoxState& box, const char* text, UINT type) {
  box.text = text ? text : "";
  box.icon = IconOf(type);
  TextMeasure measure = UiMeasure(*box.font);
  const int dpi = ScreenDpi();
  box.lines = WrapText(box.text, PixelsAtDpi(kBoxTextMaxWidth, dpi), measure);
  box.layout = LayoutMessageBox({WidestLine(box.lines, measure), static_cast<int>(box.lines.size()),
                                 box.font->line_height, UiTextWidth(*box.font, kButtonLabel),
                                 box.icon != BoxIcon::kNone, dpi});
  if (box.icon != BoxIcon::kNone) {
    const int size = box.layout.icon.width;
    box.icon_pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
    // The icon gets the field's colour as its background because XPutImage copies the whole square
    // and leaves nothing see-through.
    DrawBoxIcon(box.icon, size, kUiField, box.icon_pixels);
  }
}

// The text also as a property, so that a test or an assistive tool can
// read what the box says.
void PublishText(const NativeWindow& window, const std::string& text) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  XChangeProperty(x->display, window.xid, x->atoms.message_text, x->atoms.utf8_string, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

// The layout must be done, as it gives the window's size and that size its place. A null or dead
// owner is allowed: the box then has no owner and is not topmost.
HWND CreateBoxWindow(BoxState& box, HWND owner, const char* caption) {
  NativeWindow* owner_window = LiveWindow(owner);
  WindowSpec request;
  request.window_class = LayerClass("TazuMessageBox", BoxProcedure);
  request.title = caption ? caption : "";
  request.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Above its owner: the cat window stays above everything else.
  request.ex_style = owner_window && IsTopmost(*owner_window) ? WS_EX_TOPMOST : 0;
  request.width = box.layout.width;
  request.height = box.layout.height;
  CentreInArea(request.width, request.height, WorkAreaOf(OwnerMonitor(owner)), request.x,
               request.y);
  request.owner = owner_window;
  request.role = WindowRole::kDialog;
  // Handed over with the request, so that the procedure can reach the state as soon as the window
  // carries it.
  request.internal = &box;
  return CreateNativeWindow(request);
}

}  // namespace

int RunMessageBox(const UiFont& font, HWND owner, const char* text, const char* caption,
                  UINT type) {
  BoxState box;
  box.font = &font;
  LayOut(box, text, type);
  HWND window = CreateBoxWindow(box, owner, caption);
  // Without a window nobody can answer, so the caller gets the same result as from an answered box
  // instead of waiting for ever.
  if (window == nullptr) return IDOK;
  // The box needs the pointer and the keyboard: a menu or a capture that
  // holds them lets go, as the platform ends them when a box appears.
  CancelPopupMenu();
  if (CapturedWindow() != nullptr) ReleaseCapture();
  PublishText(*window, box.text);
  NativeWindow* owner_window = LiveWindow(owner);
  // Remembers whether this call is the one that disables the owner. When a second box opens over
  // the same owner, it finds it disabled already and leaves it so on closing, and the first box
  // stays modal.
  bool disabled_owner = owner_window && !IsDisabled(*owner_window);
  if (disabled_owner) owner_window->style |= WS_DISABLED;
  ShowWindow(window, SW_SHOW);
  // Handlers run inside this call and change done through the reference. It also returns when the
  // program is quitting, with the quit posted again for the outer loop, so the box may be
  // unanswered here.
  RunNestedLoop(box.done);
  // The owner may have been destroyed during the loop; its handle is looked up again before the
  // old pointer is used.
  if (disabled_owner && LiveWindow(owner)) owner_window->style &= ~WS_DISABLED;
  // The window may be gone already, with its owner. If not, it is cut off from the state first, so
  // that messages sent while it is destroyed get the default handling and do not reach a local
  // about to go out of scope.
  if (NativeWindow* still = LiveWindow(window)) {
    still->internal = nullptr;
    DestroyWindow(still);
  }
  return IDOK;
}
