#include "platform/x11/x11_connection.h"

#include <X11/Xlib-xcb.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>

#include "platform/x11/event_convert.h"
#include "platform/x11/extension_requests.h"
#include "platform/x11/kept_visuals.h"
#include "platform/x11/x11_layer.h"

namespace {

// Requests on windows that are already gone and the like are harmless for
// us; the default handler would end the process.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The server is gone: nothing sensible is left to do, and the program's
// exit code is 0 whatever ends it.
int ConnectionLost(Display*) {
  std::fputs("Tazu: lost the connection to the X display\n", stderr);
  std::fflush(stderr);
  _exit(0);
}

void InternAtoms(Display* display, int screen, X11Atoms& atoms) {
  char compositor[32];
  std::snprintf(compositor, sizeof compositor, "_NET_WM_CM_S%d", screen);
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "WM_STATE",
                         "UTF8_STRING",
                         "_NET_WM_NAME",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_ABOVE",
                         "_NET_WM_STATE_SKIP_TASKBAR",
                         "_NET_WM_STATE_SKIP_PAGER",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_NORMAL",
                         "_NET_WM_WINDOW_TYPE_UTILITY",
                         "_NET_WM_WINDOW_TYPE_DIALOG",
                         "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                         "_NET_WM_USER_TIME",
                         "_NET_WM_ICON",
                         "_NET_WM_PID",
                         "_NET_SUPPORTING_WM_CHECK",
                         compositor,
                         "_MOTIF_WM_HINTS",
                         "_NET_FRAME_EXTENTS",
                         "CLIPBOARD",
                         "TARGETS",
                         "TEXT",
                         "_TAZU_PASTE",
                         "_TAZU_MESSAGE_TEXT",
                         "_TAZU_CONTROL_TEXT",
                         "_TAZU_CONTROL_STATE"};
  Atom* slots[] = {&atoms.wm_protocols,
                   &atoms.wm_delete_window,
                   &atoms.wm_state,
                   &atoms.utf8_string,
                   &atoms.net_wm_name,
                   &atoms.net_wm_state,
                   &atoms.net_wm_state_above,
                   &atoms.net_wm_state_skip_taskbar,
                   &atoms.net_wm_state_skip_pager,
                   &atoms.net_wm_window_type,
                   &atoms.net_wm_window_type_normal,
                   &atoms.net_wm_window_type_utility,
                   &atoms.net_wm_window_type_dialog,
                   &atoms.net_wm_window_type_popup_menu,
                   &atoms.net_wm_user_time,
                   &atoms.net_wm_icon,
                   &atoms.net_wm_pid,
                   &atoms.net_supporting_wm_check,
                   &atoms.net_wm_cm,
                   &atoms.motif_wm_hints,
                   &atoms.net_frame_extents,
                   &atoms.clipboard,
                   &atoms.targets,
                   &atoms.text,
                   &atoms.paste,
                   &atoms.message_text,
                   &atoms.control_text,
                   &atoms.control_state};
  static_assert(std::size(names) == std::size(slots));
  Atom values[std::size(names)];
  // One round trip for all of them.
  XInternAtoms(display, const_cast<char**>(names), static_cast<int>(std::size(names)), False,
               values);
  for (size_t i = 0; i < std::size(names); ++i) *slots[i] = values[i];
}

void Keep(X11Connection& x, xcb_generic_event_t* wire) {
  XEvent event;
  const uint64_t latest = LatestRequestNumber(x);
  NoteResponse(x, WidenedRequestNumber(latest, wire->full_sequence));
  if (ReadScreenChange(x, *wire, &event) || ToXEvent(x.display, latest, wire, &event))
    Layer().connection.read_events.push_back(event);
  std::free(wire);
}

// Moves what XCB has read already into the layer's list, as XEvents.
void GatherRead(X11Connection& x) {
  while (xcb_generic_event_t* wire = xcb_poll_for_queued_event(x.xcb)) Keep(x, wire);
  x.queue_emptied = true;
}

// The same, unless nothing can have been read since (see queue_emptied).
void GatherNewlyRead(X11Connection& x) {
  if (!x.queue_emptied || !x.requests.holds_socket) GatherRead(x);
}

// Of the server's visuals, Xlib keeps only those windows are made with.
void KeepUsedVisuals(Display* display) {
  for (int s = 0; s < ScreenCount(display); ++s) KeepUsedVisuals(*ScreenOfDisplay(display, s));
}

// Xlib's output buffer is 16 KB unless XLIBBUFFERSIZE (in KB, read by
// XOpenDisplay) says otherwise, and stays for the connection's life. Little
// goes through it: the ticks' requests go out through the layer's buffer
// and XCB, and Xlib sends a request's data that does not fit (a property's
// values, an image's pixels, a string's glyphs) from the caller's memory.
// So it gets the least Xlib takes, 2 KB, unless the user chose a size; the
// environment is left as it was.
Display* OpenDisplay() {
  constexpr char kBufferSize[] = "XLIBBUFFERSIZE";
  const bool chosen = std::getenv(kBufferSize) != nullptr;
  if (!chosen) setenv(kBufferSize, "2", 1);
  Display* display = XOpenDisplay(nullptr);
  if (!chosen) unsetenv(kBufferSize);
  return display;
}

bool IsRgbVisual(const X11Connection& c) {
  return c.visual->c_class == TrueColor && (c.depth == 24 || c.depth == 32) &&
         c.visual->red_mask == 0xFF0000 && c.visual->green_mask == 0x00FF00 &&
         c.visual->blue_mask == 0x0000FF;
}

}  // namespace

X11Connection* X11Open() {
  ConnectionState& state = Layer().connection;
  X11Connection& connection = state.connection;
  if (state.tried) return connection.display ? &connection : nullptr;
  state.tried = true;
  Display* display = OpenDisplay();
  if (display == nullptr) return nullptr;
  KeepUsedVisuals(display);
  XSetErrorHandler(IgnoreError);
  XSetIOErrorHandler(ConnectionLost);
  XSetEventQueueOwner(display, XCBOwnsEventQueue);
  connection.display = display;
  connection.xcb = XGetXCBConnection(display);
  connection.socket = xcb_get_file_descriptor(connection.xcb);
  connection.screen = DefaultScreen(display);
  connection.root = RootWindow(display, connection.screen);
  connection.visual = DefaultVisual(display, connection.screen);
  connection.depth = DefaultDepth(display, connection.screen);
  connection.colormap = DefaultColormap(display, connection.screen);
  // XCB looks up an extension's opcode the first time a request of it is
  // sent, with a round trip; asked here, the answers come with the atoms'.
  AskAboutExtensions(connection);
  connection.rgb_pixels = IsRgbVisual(connection);
  InternAtoms(display, connection.screen, connection.atoms);
  KnowExtensions(connection);
  return &connection;
}

X11Connection* X11IfOpen() {
  X11Connection& connection = Layer().connection.connection;
  return connection.display ? &connection : nullptr;
}

void SelectRootEvents(X11Connection& x, long mask) {
  if ((x.root_events | mask) == x.root_events) return;
  x.root_events |= mask;
  XSelectInput(x.display, x.root, x.root_events);
}

// Whichever holds requests writes them in one write (the others have
// written theirs when they gave the writing end up). Xlib's are
// handed over by XFlush (xcb_flush leaves them where they are), which reads
// nothing after it, Xlib not owning the event queue.
// While the layer holds the writing end, neither Xlib nor XCB holds a
// request: whoever made one took the writing end first, and gave it back
// with a write.
void SendNow(X11Connection& x) {
  WriteRequests(x);
  if (x.requests.holds_socket) return;
  if (XlibHoldsRequests(x.display)) XFlush(x.display);
  xcb_flush(x.xcb);
  x.queue_emptied = false;
}

xcb_gcontext_t NewGc(X11Connection& x, Drawable drawable, bool inferiors) {
  const xcb_gcontext_t gc = xcb_generate_id(x.xcb);
  const uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
  const uint32_t mask = XCB_GC_GRAPHICS_EXPOSURES | (inferiors ? XCB_GC_SUBWINDOW_MODE : 0);
  const std::span<const uint32_t> all(values);
  CreateGc(x, gc, drawable, mask, inferiors ? all : all.last(1));
  return gc;
}

void FreeGc(X11Connection& x, xcb_gcontext_t gc) { FreeGcRequest(x, gc); }

Pixmap NewPixmap(X11Connection& x, Drawable drawable, int width, int height, int depth) {
  const xcb_pixmap_t pixmap = xcb_generate_id(x.xcb);
  CreatePixmap(x, pixmap, drawable, width, height, depth);
  return pixmap;
}

void FreePixmap(X11Connection& x, Pixmap pixmap) { FreePixmapRequest(x, pixmap); }

void SelectEvents(X11Connection& x, Window window, long mask) {
  const uint32_t value = static_cast<uint32_t>(mask);
  ChangeWindowAttributes(x, window, XCB_CW_EVENT_MASK, {&value, 1});
}

uint64_t SentRequestNumber(const X11Connection& x, xcb_void_cookie_t cookie) {
  return NearestRequestNumber(XlibRequestNumber(x.display), cookie.sequence);
}

uint64_t LatestRequestNumber(const X11Connection& x) {
  const uint64_t xlib = XlibRequestNumber(x.display);
  return std::max({xlib, NearestRequestNumber(xlib, x.xcb_sent), x.requests.latest});
}

bool ReadEventWaiting(X11Connection& x) {
  GatherRead(x);
  return !Layer().connection.read_events.empty();
}

bool TakeReadEvent(X11Connection& x, XEvent* event) {
  GatherNewlyRead(x);
  std::deque<XEvent>& read = Layer().connection.read_events;
  if (read.empty()) return false;
  *event = read.front();
  read.pop_front();
  return true;
}

bool TakeReadEventOf(X11Connection& x, Window window, int type, XEvent* event) {
  GatherRead(x);
  std::deque<XEvent>& read = Layer().connection.read_events;
  auto found = std::find_if(read.begin(), read.end(), [&](const XEvent& e) {
    return e.type == type && e.xany.window == window;
  });
  if (found == read.end()) return false;
  *event = *found;
  read.erase(found);
  return true;
}

void ReadConnection(X11Connection& x) {
  GatherNewlyRead(x);  // XCB reads only when it holds no event
  x.queue_emptied = false;
  if (xcb_generic_event_t* wire = xcb_poll_for_event(x.xcb)) Keep(x, wire);
  if (xcb_connection_has_error(x.xcb)) ConnectionLost(x.display);
  GatherRead(x);
}
