/*
 * Takes ownership of the selection when copying, and asks its owner for the text when pasting. The
 * copied bytes stay in the layer's clipboard state; another program gets them when its request
 * reaches HandleSelectionEvent, which has Answer write them into a property of the requestor's
 * window. Pasting runs the same exchange from the other side and blocks until the reply comes or
 * the wait ends.
 */
#include "platform/x11/clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "platform/x11/clock.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

constexpr int64_t kPasteWaitMs = 1000;

ClipboardState* OpenClipboard() {
  ClipboardState& clipboard = Layer().clipboard;
  X11Connection* x = X11Open();
  if (x == nullptr) return nullptr;
  if (clipboard.holder == 0) {
    clipboard.holder = XCreateSimpleWindow(x->display, x->root, -10, -10, 1, 1, 0, 0, 0);
  }
  return &clipboard;
}

void Answer(X11Connection& x, ClipboardState& c, const XSelectionRequestEvent& request) {
  // Requestors of the older convention name no property; the target's atom then serves as one.
  Atom property = request.property == 0 ? request.target : request.property;
  bool answered = true;
  if (request.target == x.atoms.targets) {
    Atom offered[] = {x.atoms.targets, x.atoms.utf8_string, XA_STRING, x.atoms.text};
    XChangeProperty(x.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 4);
  } else if (request.target == x.atoms.utf8_string || request.target == XA_STRING ||
             request.target == x.atoms.text) {
    // TEXT leaves the encoding to the owner, so the reply names the type really sent.
    Atom type = request.target == x.atoms.text ? x.atoms.utf8_string : request.target;
    XChangeProperty(x.display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(c.copied.data()),
                    static_cast<int>(c.copied.size()));
  } else {
    answered = false;
  }
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  // A property of 0 tells the requestor it was refused, for an unknown target or because the
  // selection is no longer ours.
  reply.xselection.property = answered && c.owned ? property : 0;
  reply.xselection.time = request.time;
  XSendEvent(x.display, request.requestor, False, 0, &reply);
}

// Waits for the owner's answer without taking any other event.
bool AwaitNotify(X11Connection& x, ClipboardState& c, XEvent& event) {
  int64_t until = NowMs() + kPasteWaitMs;
  while (NowMs() < until) {
    // Looked for before polling: an event already read from the connection would not make the
    // descriptor readable again.
    if (TakeReadEventOf(x, c.holder, SelectionNotify, &event)) return true;
    pollfd server{ConnectionDescriptor(x), POLLIN, 0};
    if (poll(&server, 1, 20) > 0) ReadConnection(x);
  }
  return false;
}

std::string ReadIncoming(X11Connection& x, ClipboardState& c) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::string text;
  // True deletes the property once it is read to its end. Data that is not in 8-bit units gives an
  // empty text.
  if (XGetWindowProperty(x.display, c.holder, x.atoms.paste, 0, 4096, True, AnyPropertyType, &type,
                         &format, &count, &left, &data) == Success &&
      data != nullptr && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

std::string Fetch(X11Connection& x, ClipboardState& c, Atom target) {
  XConvertSelection(x.display, x.atoms.clipboard, target, x.atoms.paste, c.holder,
                    x.last_event_time);
  // The request must go out before the wait, or the owner could not answer in time.
  SendNow(x);
  XEvent event{};
  if (!AwaitNotify(x, c, event) || event.xselection.property == 0) return {};
  return ReadIncoming(x, c);
}

}  // namespace

void CopyToClipboard(std::string_view text) {
  ClipboardState* c = OpenClipboard();
  if (c == nullptr) return;
  X11Connection* x = X11IfOpen();
  c->copied.assign(text);
  XSetSelectionOwner(x->display, x->atoms.clipboard, c->holder, x->last_event_time);
  // Setting the owner reports no failure, and the server ignores a request with an outdated time,
  // so the result is asked back.
  c->owned = XGetSelectionOwner(x->display, x->atoms.clipboard) == c->holder;
}

std::string PasteFromClipboard() {
  ClipboardState* c = OpenClipboard();
  if (c == nullptr) return {};
  X11Connection* x = X11IfOpen();
  Window owner = XGetSelectionOwner(x->display, x->atoms.clipboard);
  if (owner == 0) return {};
  // Our own text is returned directly: the wait below handles no SelectionRequest, so asking
  // ourselves would only time out.
  if (owner == c->holder) return c->copied;
  std::string text = Fetch(*x, *c, x->atoms.utf8_string);
  // An empty first answer leads to a second request, so a silent owner can hold the caller for
  // about two seconds.
  return text.empty() ? Fetch(*x, *c, XA_STRING) : text;
}

bool HandleSelectionEvent(const XEvent& event) {
  if (event.type != SelectionRequest && event.type != SelectionClear) return false;
  ClipboardState* c = OpenClipboard();
  X11Connection* x = X11IfOpen();
  if (c == nullptr || x == nullptr || event.xany.window != c->holder) return false;
  if (event.type == SelectionClear) {
    c->owned = false;
  } else {
    Answer(*x, *c, event.xselectionrequest);
  }
  return true;
}
