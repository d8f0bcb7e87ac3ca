// The one connection to the X server, opened when a call first needs it,
// with the atoms and facts about the screen that the layer uses.
#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <deque>

#include "platform/x11/x11_requests.h"

struct X11Atoms {
  Atom wm_protocols;
  Atom wm_delete_window;
  Atom wm_state;
  Atom utf8_string;
  Atom net_wm_name;
  Atom net_wm_state;
  Atom net_wm_state_above;
  Atom net_wm_state_skip_taskbar;
  Atom net_wm_state_skip_pager;
  Atom net_wm_window_type;
  Atom net_wm_window_type_normal;
  Atom net_wm_window_type_utility;
  Atom net_wm_window_type_dialog;
  Atom net_wm_window_type_popup_menu;
  Atom net_wm_user_time;
  Atom net_wm_icon;
  Atom net_wm_pid;
  Atom net_supporting_wm_check;
  Atom net_wm_cm;  // _NET_WM_CM_Sn of our screen: owned by a compositing manager
  Atom motif_wm_hints;
  Atom net_frame_extents;
  Atom clipboard;
  Atom targets;
  Atom text;
  // Our own: a pasted text is delivered in _TAZU_PASTE; what a box or a
  // dialog's control shows is published for whoever inspects the window.
  Atom paste;
  Atom message_text;
  Atom control_text;
  Atom control_state;
};

struct X11Connection {
  Display* display = nullptr;
  xcb_connection_t* xcb = nullptr;  // the same connection: XCB reads its events
  int socket = -1;                  // its descriptor
  int screen = 0;
  Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;
  bool has_shape = false;
  bool rgb_pixels = false;   // pixels are 0x00RRGGBB, 32 bits: no conversion
  Time last_event_time = 0;  // CurrentTime until an event came
  long root_events = 0;      // what the layer listens to on the root window
  X11Atoms atoms{};
  // The requests a tick makes are written by the layer (x11_requests.h);
  // a few others go through XCB's functions, the low 32 bits of the number
  // of the latest of which is kept. Xlib learns of either only when it next
  // makes a request of its own.
  RequestBuffer requests;
  ExtensionOpcodes opcodes;
  uint32_t xcb_sent = 0;
  // XCB's queue of events read was emptied into the layer's list, and
  // nothing has been read since, as far as the layer can tell: XCB reads
  // only inside a call, and while the layer holds the writing end the calls
  // that might read are the layer's own (Xlib's requests and XCB's take the
  // writing end back first). A reply waited for through XCB's functions
  // alone, after the layer took the writing end back, reads unseen: so the
  // loop's look before it sleeps always asks. Spares asking XCB, under its
  // lock, several times a tick.
  bool queue_emptied = false;
};

// The connection, whether opening it was tried (a display that is not
// there is tried once), and the events read from it not yet handled.
struct ConnectionState {
  X11Connection connection;
  bool tried = false;
  std::deque<XEvent> read_events;
};

// The open connection, opening it on first use; nullptr when there is no
// display to open (then every later call answers nullptr at once).
X11Connection* X11Open();
// The connection if it is open already, without trying to open it.
X11Connection* X11IfOpen();

// Adds `mask` to the events the layer hears of on the root window (each
// concern asks for its own; the server keeps one mask per client).
void SelectRootEvents(X11Connection& x, long mask);

// Sends at once what a user would otherwise wait for: the pointer let go, a
// cursor changed, a window taken away. The rest goes out when the loop next
// sleeps, and the program may be busy until then (saving, say). One write,
// and nothing is read.
void SendNow(X11Connection& x);

// Requests. Xlib, XCB and the layer's own buffer (x11_requests.h) each
// hold their own, and the writing end passes between them with a write of
// what the one giving it up holds: a tick's requests are all the layer's
// (with the XIDs Xlib made, which are the server's own), the extensions'
// set-up goes through XCB's functions, the rest (replies waited for,
// dialogs, text, properties) through Xlib. A request sent through XCB's
// functions is noted with its cookie, so that the numbers events carry are
// widened right. An error of a request not Xlib's comes as an event, which
// the layer ignores as it does Xlib's.
inline void NoteSent(X11Connection& x, xcb_void_cookie_t cookie) { x.xcb_sent = cookie.sequence; }
// XCB's types for a request's arguments (the layer's are ints, checked to
// fit where they might not).
inline int16_t Int16(int64_t value) { return static_cast<int16_t>(value); }
inline uint16_t Card16(int64_t value) { return static_cast<uint16_t>(value); }
// What a tick may make, made through XCB too: a GC with graphics exposures
// off (with `inferiors`, a copy from the root shows the windows on it), a
// pixmap. Xlib never sees them: they are freed the same way.
xcb_gcontext_t NewGc(X11Connection& x, Drawable drawable, bool inferiors);
void FreeGc(X11Connection& x, xcb_gcontext_t gc);
Pixmap NewPixmap(X11Connection& x, Drawable drawable, int width, int height, int depth);
void FreePixmap(X11Connection& x, Pixmap pixmap);
// XSelectInput through XCB.
void SelectEvents(X11Connection& x, Window window, long mask);
// The number of the request a cookie stands for (one just sent).
uint64_t SentRequestNumber(const X11Connection& x, xcb_void_cookie_t cookie);
// The number of the latest request made, through either library.
uint64_t LatestRequestNumber(const X11Connection& x);

// Reading. XCB owns the connection's event queue, so the layer decides when
// the connection is read: once when poll() says it is readable, never
// behind a write or after the last event (Xlib would, with a second read
// that finds nothing). Xlib still makes the requests and waits for their
// replies; events that arrive during such a wait are kept by XCB, and the
// display's own converters make XEvents of them for the handlers.

// Whether an event read already waits to be taken, asking XCB for what it
// read meanwhile. No system call.
bool ReadEventWaiting(X11Connection& x);
// Takes the next event read already, in arrival order; false when none.
bool TakeReadEvent(X11Connection& x, XEvent* event);
// Takes the first event read already of `type` for `window`, leaving the
// others in their order; false when none.
bool TakeReadEventOf(X11Connection& x, Window window, int type, XEvent* event);
// Reads what the server has sent, with one read: for when poll() says the
// connection is readable. A connection found broken ends the program.
void ReadConnection(X11Connection& x);
// The connection's descriptor, for poll().
inline int ConnectionDescriptor(const X11Connection& x) { return x.socket; }
// No event read waits to be taken, and XCB can have read none since it was
// last asked (see X11Connection::queue_emptied): a look at nothing.
inline bool NoEventWaits(const ConnectionState& state) {
  const X11Connection& x = state.connection;
  return x.queue_emptied && x.requests.holds_socket && state.read_events.empty();
}
