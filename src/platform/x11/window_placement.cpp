#include "platform/x11/window_placement.h"

#include <X11/Xatom.h>
#include <xcb/xcb.h>

#include <algorithm>

#include "platform/x11/clock.h"
#include "platform/x11/frame_fit.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_hints.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_stacking.h"
#include "platform/x11/window_unmanaged.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

constexpr WPARAM kSizeRestored = 0;
constexpr int64_t kMapRetryMs = 250;

// A move or resize of the program's is a tick's request: the layer's own
// (x11_requests.h).
void Configure(X11Connection& x, const NativeWindow& window, bool sized) {
  const uint32_t values[] = {static_cast<uint32_t>(window.x), static_cast<uint32_t>(window.y),
                             static_cast<uint32_t>(window.width),
                             static_cast<uint32_t>(window.height)};
  const uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                        (sized ? XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT : 0);
  ConfigureWindow(x, window.xid, mask, std::span<const uint32_t>(values, sized ? 4 : 2));
}

void Raise(X11Connection& x, const NativeWindow& window) {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  ConfigureWindow(x, window.xid, XCB_CONFIG_WINDOW_STACK_MODE, {&above, 1});
}

bool AwaitsMap(const NativeWindow& window) {
  return IsVisible(window) && !window.mapped && window.map_asked_ms >= 0;
}

void AskToMap(X11Connection& x, NativeWindow& window) {
  XMoveWindow(x.display, window.xid, window.x, window.y);
  NoteAskedPlace(window);
  XMapRaised(x.display, window.xid);
  window.map_asked_ms = NowMs();
  Layer().windows.maps_awaited = true;
}

FrameExtents FrameOf(X11Connection& x, Window xid) {
  FrameExtents frame;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x.display, xid, x.atoms.net_frame_extents, 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success) {
    return frame;
  }
  if (data != nullptr && type == XA_CARDINAL && format == 32 && count == 4) {
    const long* sides = reinterpret_cast<const long*>(data);
    frame = {sides[0], sides[1], sides[2], sides[3]};
  }
  if (data != nullptr) XFree(data);
  return frame;
}

// A window with a title bar, framed by a manager, stands where the program
// put it as long as its frame is then wholly on the screen; else it moves
// the least that brings the frame back, title bar first, so the user can
// always take hold of it. The hints follow, saying where it now belongs.
void KeepFrameOnScreen(X11Connection& x, NativeWindow& window) {
  if ((window.style & WS_CAPTION) != WS_CAPTION || !window.reparented) return;
  const ClientPlace place =
      FitFrameOnScreen({window.x, window.y}, window.width, window.height, FrameOf(x, window.xid),
                       DisplayWidth(x.display, x.screen), DisplayHeight(x.display, x.screen));
  if (place.x == window.x && place.y == window.y) return;
  window.x = place.x;
  window.y = place.y;
  ApplySizeHints(window);
}

void CheckPlacement(X11Connection& x, NativeWindow& window) {
  window.placement_checked = true;
  KeepFrameOnScreen(x, window);
  int root_x = 0, root_y = 0;
  Window child = 0;
  // One round trip per showing, never per move.
  if (!XTranslateCoordinates(x.display, window.xid, x.root, 0, 0, &root_x, &root_y, &child)) return;
  if (root_x == window.x && root_y == window.y) return;
  XMoveWindow(x.display, window.xid, window.x, window.y);
  NoteAskedPlace(window);
  // A window that hears of its moves is where the server has it until the
  // manager says it moved: a manager keeping a title bar on the screen may
  // refuse the move without a word.
  if (ShownEvents(window) & StructureNotifyMask) {
    window.x = root_x;
    window.y = root_y;
  }
}

// A manager clears the states of a window it lets go (a hidden one is
// withdrawn), so each showing says them again.
void Show(X11Connection& x, NativeWindow& window) {
  window.style |= WS_VISIBLE;
  ApplyWindowHints(window);
  XMapRaised(x.display, window.xid);
  window.map_asked_ms = window.override_redirect ? -1 : NowMs();
  if (window.map_asked_ms >= 0) Layer().windows.maps_awaited = true;
  InvalidateWhole(window);
}

void Hide(X11Connection& x, NativeWindow& window) {
  window.style &= ~WS_VISIBLE;
  XSelectInput(x.display, window.xid, ShownEvents(window) | StructureNotifyMask);
  if (window.override_redirect) {
    XUnmapWindow(x.display, window.xid);
  } else {
    XWithdrawWindow(x.display, window.xid, x.screen);  // the manager forgets it too
  }
  SendNow(x);
  window.mapped = false;
  window.map_asked_ms = -1;
  window.placement_checked = false;
}

// Someone redirects the root's children to himself: a window manager.
bool ManagerRuns(X11Connection& x) {
  XWindowAttributes root{};
  return XGetWindowAttributes(x.display, x.root, &root) != 0 &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

// Where a window the program alone moves stands, by a notice: one the
// manager sends is in root coordinates, as is the server's own of a window
// whose parent is the root; in a frame, the server speaks of the frame's
// coordinates, and the server is asked.
bool RootPlaceOf(X11Connection& x, const NativeWindow& window, const XConfigureEvent& event,
                 MovePlace& place) {
  if (event.send_event || !window.reparented) {
    place = {event.x, event.y};
    return true;
  }
  Window child = 0;
  return XTranslateCoordinates(x.display, window.xid, x.root, 0, 0, &place.x, &place.y, &child);
}

bool Resize(NativeWindow& window, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == window.width && height == window.height) return false;
  window.width = width;
  window.height = height;
  return true;
}

}  // namespace

// Dialogs and boxes are what a user drags by the title bar: once shown they
// keep hearing where the manager puts them and whether they have the
// keyboard. Other windows move only when the program moves them: a managed
// one hears where the manager really put it until the manager has proved
// to honour its moves (see move_watch.h), an unmanaged one is where the
// program put it; past that, their moves never wake the program.
long ShownEvents(const NativeWindow& window) {
  const long events = kWindowEvents | StackingEvents(window);
  if (window.role != WindowRole::kDialog) {
    return window.managed && !MovesTrusted(window.moves) ? events | StructureNotifyMask : events;
  }
  return events | StructureNotifyMask | FocusChangeMask;
}

void WindowMapped(NativeWindow& window) {
  window.mapped = true;
  window.map_asked_ms = -1;
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  window.managed = !window.override_redirect && (window.reparented || ManagerRuns(*x));
  if (window.role != WindowRole::kDialog) WatchMoves(window);
  SelectEvents(*x, window.xid, ShownEvents(window));
  // Framed by a manager, the window is kept above by the manager.
  if (IsTopmost(window) && !window.reparented) WatchStacking(window);
  if (!window.override_redirect && !window.placement_checked) CheckPlacement(*x, window);
  if (window.role == WindowRole::kDialog) {
    XSetInputFocus(x->display, window.xid, RevertToParent, CurrentTime);
  }
}

// Until the placement is checked the program's own place stands. Then a
// manager's notice (sent by it, in root coordinates) is where the window
// went; for a dialog the server's own notice counts only for an unframed
// window, whose parent is the root. A paint that read the screen around the
// window before the news came read the wrong place: the window is painted
// anew. A window the program alone moves is judged apart: a notice may be
// about an earlier move.
void WindowConfigured(NativeWindow& window, const XConfigureEvent& event) {
  if (!window.mapped || !window.placement_checked) return;
  if (window.role != WindowRole::kDialog) {
    X11Connection* x = X11IfOpen();
    MovePlace place;
    if (x != nullptr && window.managed && RootPlaceOf(*x, window, event, place)) {
      NoteReportedPlace(window, place);
    }
    return;
  }
  if (!event.send_event && window.reparented) return;
  if (event.x == window.x && event.y == window.y) return;
  window.x = event.x;
  window.y = event.y;
  InvalidateWhole(window);
}

void WindowReparented(NativeWindow& window, Window parent) {
  X11Connection* x = X11IfOpen();
  window.reparented = x != nullptr && parent != x->root;
}

int64_t NextMapRetry() {
  if (!Layer().windows.maps_awaited) return -1;
  int64_t next = -1;
  for (const NativeWindow* window : LiveWindows()) {
    if (!AwaitsMap(*window)) continue;
    int64_t at = window->map_asked_ms + kMapRetryMs;
    if (next < 0 || at < next) next = at;
  }
  Layer().windows.maps_awaited = next >= 0;
  return next;
}

void RetryUnansweredMaps(int64_t now_ms) {
  if (!Layer().windows.maps_awaited) return;
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  for (NativeWindow* window : LiveWindows()) {
    if (AwaitsMap(*window) && window->map_asked_ms + kMapRetryMs <= now_ms) AskToMap(*x, *window);
  }
}

BOOL SetWindowPos(HWND handle, HWND insert_after, int x, int y, int width, int height, UINT flags) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* server = X11IfOpen();
  if (window == nullptr || server == nullptr) return FALSE;
  bool moved = !(flags & SWP_NOMOVE) && (x != window->x || y != window->y);
  if (moved && window->role != WindowRole::kDialog) CheckAnsweredMove(*window);
  bool sized = !(flags & SWP_NOSIZE) && Resize(*window, width, height);
  if (moved) {
    window->x = x;
    window->y = y;
  }
  const bool raise = !(flags & SWP_NOZORDER) && insert_after == nullptr;
  if (sized) {
    ApplySizeHints(*window);
    Configure(*server, *window, true);
    InvalidateWhole(*window);
    SendMessageA(window, WM_SIZE, kSizeRestored, MAKELPARAM(window->width, window->height));
  } else if (moved) {
    Configure(*server, *window, false);
  }
  if (moved || sized) NoteAskedPlace(*window);
  if (flags & SWP_FRAMECHANGED) ApplyWindowHints(*window);
  if (raise) Raise(*server, *window);
  if ((flags & SWP_HIDEWINDOW) && IsVisible(*window)) Hide(*server, *window);
  if ((flags & SWP_SHOWWINDOW) && !IsVisible(*window)) Show(*server, *window);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (!SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) {
    return FALSE;
  }
  if (repaint) InvalidateRect(window, nullptr, FALSE);
  return TRUE;
}

BOOL ShowWindow(HWND handle, int show_command) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* x = X11IfOpen();
  if (window == nullptr || x == nullptr) return FALSE;
  BOOL was_visible = IsVisible(*window) ? TRUE : FALSE;
  if (show_command == SW_HIDE) {
    if (was_visible) Hide(*x, *window);
  } else if (!was_visible) {
    Show(*x, *window);
  }
  return was_visible;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || point == nullptr) return FALSE;
  point->x += window->x;
  point->y += window->y;
  return TRUE;
}

int GetSystemMetrics(int index) {
  X11Connection* x = X11Open();
  if (x == nullptr) return 0;
  if (index == SM_CXSCREEN) return DisplayWidth(x->display, x->screen);
  if (index == SM_CYSCREEN) return DisplayHeight(x->display, x->screen);
  return 0;
}
