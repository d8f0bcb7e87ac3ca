// TrackPopupMenu: the menu as an unmanaged window of our own that takes the
// pointer and the keyboard while it is open. Items light up under the
// pointer; the underlined letter alone, the arrows with Enter, or a left
// click choose; Escape or a click outside close it. The choice is posted to
// the owner as WM_COMMAND once the menu has closed.
#include "platform/x11/popup_menu.h"

#include <time.h>

#include <cstdint>
#include <vector>

#include "platform/x11/desktop_kind.h"
#include "platform/x11/dpi_rules.h"
#include "platform/x11/menu_layout.h"
#include "platform/x11/menus.h"
#include "platform/x11/message_queue.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/native_window.h"
#include "platform/x11/screen_areas.h"
#include "platform/x11/screen_dpi.h"
#include "platform/x11/ui_look.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/ui_windows.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_lifecycle.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

// One open menu: what it shows, where the pointer is, and what was chosen.
struct MenuSession {
  const UiFont* font = nullptr;
  const NativeMenu* menu = nullptr;
  std::vector<MenuLabel> labels;
  MenuGeometry geometry;
  int hot = -1;
  bool left_pressed = false;  // a left press happened inside since opening
  bool dragged_onto = false;  // the left button was held over an item
  UINT chosen = 0;
  bool done = false;
  int dpi = 96;  // the screen's when the menu opened: its spacing follows it
};

namespace {

constexpr int kHotInset = 3;
constexpr unsigned int kMenuPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

void DrawRow(const MenuSession& session, const UiCanvas& canvas, int index) {
  const MenuRow& row = session.geometry.rows[index];
  int width = session.geometry.width;
  if (row.separator) {
    FillBox(canvas, session.geometry.text_left - PixelsAtDpi(8, session.dpi),
            row.top + row.height / 2, width - session.geometry.text_left, 1, kUiFrameLine);
    return;
  }
  if (index == session.hot) {
    const int inset = kMenuBorder + PixelsAtDpi(kHotInset, session.dpi);
    FillBox(canvas, inset, row.top, width - 2 * inset, row.height, kUiHotFace);
  }
  const UiFont& font = *session.font;
  const MenuLabel& label = session.labels[index];
  int baseline = row.top + (row.height - font.ascent - font.descent) / 2 + font.ascent;
  int x = session.geometry.text_left;
  DrawUiText(canvas, font, x, baseline, label.text, kUiText);
  if (label.underline >= 0) {
    std::string_view text = label.text;
    int start = x + UiTextWidth(font, text.substr(0, label.underline));
    int length = UiTextWidth(font, text.substr(label.underline, label.underline_length));
    FillBox(canvas, start, baseline + 2, length, 1, kUiText);
  }
}

void Paint(NativeWindow& window, const MenuSession& session) {
  X11Connection* x = X11IfOpen();
  Validate(window);
  if (x == nullptr) return;
  int width = session.geometry.width, height = session.geometry.height;
  Pixmap buffer = XCreatePixmap(x->display, window.xid, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), static_cast<unsigned>(x->depth));
  UiCanvas canvas = OpenCanvas(buffer);
  FillBox(canvas, 0, 0, width, height, kUiFace);
  OutlineBox(canvas, 0, 0, width, height, kUiButtonEdge);
  for (size_t i = 0; i < session.geometry.rows.size(); ++i)
    DrawRow(session, canvas, static_cast<int>(i));
  XCopyArea(x->display, buffer, window.xid, canvas.gc, 0, 0, static_cast<unsigned>(width),
            static_cast<unsigned>(height), 0, 0);
  CloseCanvas(canvas);
  XFreePixmap(x->display, buffer);
}

void SetHot(NativeWindow& window, MenuSession& session, int row) {
  if (row == session.hot) return;
  session.hot = row;
  InvalidateWhole(window);
}

void Choose(MenuSession& session, int row) {
  if (row < 0) return;
  session.chosen = session.menu->entries[row].id;
  session.done = true;
}

bool Inside(const MenuSession& session, int x, int y) {
  return x >= 0 && y >= 0 && x < session.geometry.width && y < session.geometry.height;
}

void HandlePointer(NativeWindow& window, MenuSession& session, UINT message, WPARAM keys,
                   LPARAM point) {
  int x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
  int row = MenuRowAt(session.geometry, x, y);
  switch (message) {
    case WM_MOUSEMOVE:
      SetHot(window, session, row);
      if ((keys & MK_LBUTTON) && row >= 0) session.dragged_onto = true;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!Inside(session, x, y)) session.done = true;
      if (message == WM_LBUTTONDOWN) session.left_pressed = true;
      break;
    // Only the left button chooses, and only a release that follows a press
    // in the menu or a drag onto an item: the release of the click that
    // opened the menu chooses nothing.
    case WM_LBUTTONUP:
      if (session.left_pressed || session.dragged_onto) Choose(session, row);
      break;
    default:
      break;
  }
}

void HandleKey(NativeWindow& window, MenuSession& session, WPARAM key) {
  switch (key) {
    case VK_ESCAPE:
      session.done = true;
      return;
    case VK_RETURN:
      Choose(session, session.hot);
      return;
    case VK_UP:
      SetHot(window, session, NextMenuRow(session.geometry, session.hot, -1));
      return;
    case VK_DOWN:
      SetHot(window, session, NextMenuRow(session.geometry, session.hot, +1));
      return;
    case VK_HOME:
      SetHot(window, session, NextMenuRow(session.geometry, -1, +1));
      return;
    case VK_END:
      SetHot(window, session, NextMenuRow(session.geometry, -1, -1));
      return;
    default:
      break;
  }
  if (key > 0xFF) return;
  KeyChoice choice = MenuRowForKey(session.labels, session.hot, static_cast<char>(key));
  if (choice.chosen) {
    Choose(session, choice.row);
  } else if (choice.row >= 0) {
    SetHot(window, session, choice.row);
  }
}

LRESULT CALLBACK MenuProcedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  NativeWindow* window = LiveWindow(handle);
  auto* session = window ? static_cast<MenuSession*>(window->internal) : nullptr;
  if (session == nullptr) return DefWindowProcA(handle, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      Paint(*window, *session);
      return 0;
    case WM_KEYDOWN:
      HandleKey(*window, *session, wparam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      HandlePointer(*window, *session, message, wparam, lparam);
      return 0;
    case WM_DESTROY:
      session->done = true;
      return 0;  // its owner went away
    default:
      return DefWindowProcA(handle, message, wparam, lparam);
  }
}

void LayOut(MenuSession& session) {
  std::vector<MenuRowSpec> rows;
  for (const MenuEntry& entry : session.menu->entries) {
    session.labels.push_back(entry.separator ? MenuLabel{} : ParseMenuCaption(entry.caption));
    rows.push_back({entry.separator, UiTextWidth(*session.font, session.labels.back().text)});
  }
  session.dpi = ScreenDpi();
  session.geometry = LayoutMenu(rows, session.font->line_height, session.dpi);
}

// An unmanaged menu grabs the keyboard itself. Under Xwayland a grab gets
// no keys unless the compositor has given the keyboard to an X window, and
// it gives it to no unmanaged one: there the menu is a managed window that
// takes the keyboard as a dialog does, frameless, where the manager shows
// it where asked (under weston's it would open far from the pointer).
bool MenuTakesKeyboardFromManager() { return UnderXwayland() && ManagerPlacesAsAsked(); }

HWND CreateMenuWindow(MenuSession& session, HWND owner, int x, int y) {
  const bool managed = MenuTakesKeyboardFromManager();
  WindowSpec request;
  request.window_class = LayerClass("TazuPopupMenu", MenuProcedure);
  request.style = WS_POPUP;
  // A tool window without a title bar never takes the keyboard.
  request.ex_style = managed ? WS_EX_TOPMOST : WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  request.width = session.geometry.width;
  request.height = session.geometry.height;
  PlacePopup(x, y, request.width, request.height,
             WorkAreaOf(MonitorFromPoint({x, y}, MONITOR_DEFAULTTONEAREST)), request.x, request.y);
  request.owner = owner;
  request.role = managed ? WindowRole::kDialog : WindowRole::kPopupMenu;
  request.override_redirect = !managed;
  request.internal = &session;
  return CreateNativeWindow(request);
}

MenuSession*& OpenSession() { return Layer().popup_menu.open; }

void Pause(long milliseconds) {
  timespec pause{0, milliseconds * 1000000L};
  nanosleep(&pause, nullptr);
}

// Another client may hold the keyboard or the pointer for a moment (a
// window manager finishing a click): try for a short while.
bool GrabInput(X11Connection& x, const NativeWindow& window) {
  bool pointer = false, keyboard = false;
  for (int attempt = 0; attempt < 50 && !(pointer && keyboard); ++attempt) {
    if (attempt > 0) Pause(10);
    if (!pointer) {
      pointer = XGrabPointer(x.display, window.xid, False, kMenuPointerEvents, GrabModeAsync,
                             GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    }
    if (!keyboard) {
      keyboard = XGrabKeyboard(x.display, window.xid, False, GrabModeAsync, GrabModeAsync,
                               CurrentTime) == GrabSuccess;
    }
  }
  return pointer && keyboard;
}

void ReleaseInput(X11Connection& x) {
  XUngrabKeyboard(x.display, CurrentTime);
  XUngrabPointer(x.display, CurrentTime);
  SendNow(x);
}

// The menu from its window's making to its going; the session's font is
// the layer's own, open for as long.
bool RunMenu(X11Connection& server, MenuSession& session, HWND owner, int x, int y) {
  LayOut(session);
  HWND window = CreateMenuWindow(session, owner, x, y);
  if (window == nullptr) return false;
  ShowWindow(window, SW_SHOW);
  XSync(server.display, False);  // viewable before it can take the input
  OpenSession() = &session;
  if (GrabInput(server, *window)) RunNestedLoop(session.done);
  OpenSession() = nullptr;
  ReleaseInput(server);
  if (NativeWindow* still = LiveWindow(window)) {
    still->internal = nullptr;
    DestroyWindow(still);
  }
  return true;
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  if (menu == nullptr || menu->entries.empty() || LiveWindow(owner) == nullptr) return FALSE;
  X11Connection* server = X11Open();
  UiWindowOpened();
  const UiFont* font = OpenUiFont();
  if (server == nullptr || font == nullptr) {
    UiWindowClosed();
    return FALSE;
  }
  if (CapturedWindow() != nullptr) ReleaseCapture();  // the menu takes the pointer now
  MenuSession session;
  session.font = font;
  session.menu = menu;
  const bool shown = RunMenu(*server, session, owner, x, y);
  UiWindowClosed();
  if (!shown) return FALSE;
  if (session.chosen != 0 && LiveWindow(owner)) PostMessageA(owner, WM_COMMAND, session.chosen, 0);
  return TRUE;
}

void CancelPopupMenu() {
  X11Connection* x = X11IfOpen();
  if (OpenSession() == nullptr || x == nullptr) return;
  OpenSession()->chosen = 0;
  OpenSession()->done = true;
  ReleaseInput(*x);
}
