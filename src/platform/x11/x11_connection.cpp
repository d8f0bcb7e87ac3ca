#include "platform/x11/x11_connection.h"

#include <X11/Xlib-xcb.h>
#include <X11/extensions/shape.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/x11/event_convert.h"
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
  if (ToXEvent(x.display, wire, &event)) Layer().connection.read_events.push_back(event);
  std::free(wire);
}

// Moves what XCB has read already into the layer's list, as XEvents.
void GatherRead(X11Connection& x) {
  while (xcb_generic_event_t* wire = xcb_poll_for_queued_event(x.xcb)) Keep(x, wire);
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
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  XSetErrorHandler(IgnoreError);
  XSetIOErrorHandler(ConnectionLost);
  XSetEventQueueOwner(display, XCBOwnsEventQueue);
  connection.display = display;
  connection.xcb = XGetXCBConnection(display);
  connection.screen = DefaultScreen(display);
  connection.root = RootWindow(display, connection.screen);
  connection.visual = DefaultVisual(display, connection.screen);
  connection.depth = DefaultDepth(display, connection.screen);
  connection.colormap = DefaultColormap(display, connection.screen);
  int event_base = 0, error_base = 0;
  connection.has_shape = XShapeQueryExtension(display, &event_base, &error_base) != 0;
  connection.rgb_pixels = IsRgbVisual(connection);
  InternAtoms(display, connection.screen, connection.atoms);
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

// Whichever of the two holds the connection's writing end writes what it
// has: one poll for room, one write. Xlib, not owning the event queue,
// reads nothing after it (xcb_flush would leave Xlib's buffer waiting).
void SendNow(X11Connection& x) { XFlush(x.display); }

bool ReadEventWaiting(X11Connection& x) {
  GatherRead(x);
  return !Layer().connection.read_events.empty();
}

bool TakeReadEvent(X11Connection& x, XEvent* event) {
  if (!ReadEventWaiting(x)) return false;
  std::deque<XEvent>& read = Layer().connection.read_events;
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
  GatherRead(x);  // XCB reads only when it holds no event
  if (xcb_generic_event_t* wire = xcb_poll_for_event(x.xcb)) Keep(x, wire);
  if (xcb_connection_has_error(x.xcb)) ConnectionLost(x.display);
  GatherRead(x);
}

int ConnectionDescriptor(const X11Connection& x) { return xcb_get_file_descriptor(x.xcb); }
