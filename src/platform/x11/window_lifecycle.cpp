#include "platform/x11/window_lifecycle.h"

#include <xcb/shape.h>

#include <algorithm>

#include "platform/x11/compositing.h"
#include "platform/x11/cursors.h"
#include "platform/x11/desktop_kind.h"
#include "platform/x11/extension_requests.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/native_window.h"
#include "platform/x11/queued_messages.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_hints.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/window_shape.h"
#include "platform/x11/window_stacking.h"
#include "platform/x11/x11_connection.h"

namespace {

// No border and no background: the program paints every pixel itself, so
// the server never fills the window with a colour of its own first. The
// server keeps what was painted while other windows pass over it. A window
// with alpha starts clear instead, as it is until the program paints.
Window CreateXWindow(X11Connection& x, const NativeWindow& window) {
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kWindowEvents | StructureNotifyMask | StackingEvents(window);
  attributes.override_redirect = window.override_redirect ? True : False;
  attributes.save_under = window.override_redirect ? True : False;
  attributes.colormap = ColormapOf(x, window);
  attributes.backing_store = WhenMapped;
  unsigned long mask = (window.alpha ? CWBackPixel : CWBackPixmap) | CWBorderPixel | CWBitGravity |
                       CWEventMask | CWOverrideRedirect | CWSaveUnder | CWColormap | CWBackingStore;
  return XCreateWindow(x.display, x.root, window.x, window.y, static_cast<unsigned>(window.width),
                       static_cast<unsigned>(window.height), 0, window.depth, InputOutput,
                       window.visual, mask, &attributes);
}

NativeWindow* NewRecord(const WindowSpec& request) {
  auto* window = new NativeWindow;
  window->window_class = request.window_class;
  window->procedure = request.window_class->procedure;
  window->ex_style = request.ex_style;
  window->style = request.style & ~WS_VISIBLE;  // shown below, once it exists
  window->owner = LiveWindow(request.owner);
  window->title = request.title ? request.title : "";
  window->internal = request.internal;
  window->role = request.role;
  window->override_redirect =
      request.override_redirect ||
      StartsUnmanaged(HintsForStyles(window->style, window->ex_style), UnderXwayland());
  window->x = request.x == CW_USEDEFAULT ? 0 : request.x;
  window->y = request.y == CW_USEDEFAULT ? 0 : request.y;
  window->width = request.width == CW_USEDEFAULT ? 1 : std::max(1, request.width);
  window->height = request.height == CW_USEDEFAULT ? 1 : std::max(1, request.height);
  return window;
}

void EndRecord(X11Connection* x, NativeWindow* window) {
  StopWindowTimers(LayerTimers(), window);
  ForgetWindowMessages(window);
  ForgetCaptureOf(*window);
  ForgetPointerWindow(*window);
  FreePaintResources(*window);
  ReleaseWindowRegion(*window);
  if (x != nullptr) XDestroyWindow(x->display, window->xid);
  std::erase(LiveWindows(), window);
  delete window;
}

void DestroyOwnedWindows(NativeWindow* owner) {
  // Each destruction may end others; look afresh every time.
  while (true) {
    std::vector<NativeWindow*>& windows = LiveWindows();
    auto owned = std::find_if(windows.begin(), windows.end(), [owner](NativeWindow* w) {
      return w->owner == owner && !w->destroying;
    });
    if (owned == windows.end()) return;
    DestroyWindow(*owned);
  }
}

// What the server keeps of a window besides its pixels, put on its new X
// window: what the program said of it, and the shape.
void DressLikeBefore(X11Connection& x, NativeWindow& window, Window before) {
  ApplyIdentity(window);
  ApplyTitle(window);
  ApplyWindowHints(window);
  ApplyClassIcon(window);
  DefineClassCursor(window);
  if (!x.has_shape) return;
  for (xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
    xcb_shape_combine_request_t combine{};
    combine.operation = XCB_SHAPE_SO_SET;
    combine.destination_kind = kind;
    combine.source_kind = kind;
    combine.destination_window = static_cast<xcb_window_t>(window.xid);
    combine.source_window = static_cast<xcb_window_t>(before);
    SendExtension(x, kShapeExtension, XCB_SHAPE_COMBINE, RequestHead(combine));
  }
}

}  // namespace

HWND CreateNativeWindow(const WindowSpec& request) {
  X11Connection* x = X11Open();
  if (x == nullptr || request.window_class == nullptr) return nullptr;
  NativeWindow* window = NewRecord(request);
  ChooseVisual(*x, *window);
  window->xid = CreateXWindow(*x, *window);
  LiveWindows().push_back(window);
  ApplyIdentity(*window);
  ApplyTitle(*window);
  ApplyWindowHints(*window);
  ApplyClassIcon(*window);
  DefineClassCursor(*window);
  if (SendMessageA(window, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  if ((request.style & WS_VISIBLE) && LiveWindow(window)) ShowWindow(window, SW_SHOW);
  return LiveWindow(window);
}

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU, HINSTANCE, LPVOID) {
  WindowSpec request;
  request.window_class = FindWindowClass(class_name);
  if (request.window_class == nullptr) return nullptr;
  request.ex_style = ex_style;
  request.title = title;
  request.style = style;
  request.x = x;
  request.y = y;
  request.width = width;
  request.height = height;
  request.owner = parent;  // top-level windows only: a parent given is the owner
  return CreateNativeWindow(request);
}

// Owned windows go first; the window then hears WM_DESTROY while it still
// exists, and everything it had goes with it.
BOOL DestroyWindow(HWND handle) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || window->destroying) return FALSE;
  window->destroying = true;
  DestroyOwnedWindows(window);
  X11Connection* x = X11IfOpen();
  if (x != nullptr && IsVisible(*window)) {
    XUnmapWindow(x->display, window->xid);
    SendNow(*x);
  }
  window->style &= ~WS_VISIBLE;
  SendMessageA(window, WM_DESTROY, 0, 0);
  EndRecord(x, window);
  return TRUE;
}

LONG GetWindowLongA(HWND handle, int index) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr) return 0;
  if (index == GWL_STYLE) return static_cast<LONG>(window->style);
  if (index == GWL_EXSTYLE) return static_cast<LONG>(window->ex_style);
  return 0;
}

// Like the platform, new frame styles take effect with SetWindowPos and
// SWP_FRAMECHANGED; the visibility bit is ShowWindow's.
LONG SetWindowLongA(HWND handle, int index, LONG value) {
  NativeWindow* window = LiveWindow(handle);
  if (window == nullptr) return 0;
  LONG previous = GetWindowLongA(handle, index);
  if (index == GWL_STYLE) {
    window->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (window->style & WS_VISIBLE);
  } else if (index == GWL_EXSTYLE) {
    window->ex_style = static_cast<DWORD>(value);
  }
  return previous;
}

// The drawing context's GC serves any window of the screen; a drag that
// held the pointer holds it again on the new window.
void ShowUnmanaged(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || window.override_redirect) return;
  const Window before = window.xid;
  window.override_redirect = true;
  window.managed = false;
  window.reparented = false;
  window.mapped = false;
  window.placement_checked = false;
  window.map_asked_ms = -1;
  window.xid = CreateXWindow(*x, window);
  DressLikeBefore(*x, window, before);
  ForgetPointerWindow(window);
  XDestroyWindow(x->display, before);
  if (IsVisible(window)) XMapRaised(x->display, window.xid);
  RenewCapture(window);
  InvalidateWhole(window);
  SendNow(*x);
}
