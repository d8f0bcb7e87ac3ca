#include "platform/x11/window_stacking.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

StackingWatch& Watch() { return Layer().stacking; }

// Another program's child of the root, as far as covering goes.
struct Sibling {
  xcb_window_t id = 0;
  bool normal = false;  // shown, and neither override-redirect nor above
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

bool SaysAbove(const xcb_get_property_reply_t* state, xcb_atom_t above) {
  if (state == nullptr || state->type != XCB_ATOM_ATOM || state->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state));
  const int count = xcb_get_property_value_length(state) / 4;
  return std::find(atoms, atoms + count, above) != atoms + count;
}

struct SiblingQuery {
  xcb_get_window_attributes_cookie_t attributes;
  xcb_get_geometry_cookie_t geometry;
  xcb_get_property_cookie_t state;
};

// Everything asked at once, then every answer taken: one round trip. A
// window gone meanwhile answers with an error, and covers nothing.
Sibling Answer(xcb_connection_t* c, xcb_window_t id, const SiblingQuery& query,
               const X11Atoms& atoms) {
  Sibling sibling{id};
  auto* attributes = xcb_get_window_attributes_reply(c, query.attributes, nullptr);
  auto* geometry = xcb_get_geometry_reply(c, query.geometry, nullptr);
  auto* state = xcb_get_property_reply(c, query.state, nullptr);
  if (attributes != nullptr && geometry != nullptr) {
    sibling.normal = attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                     !attributes->override_redirect &&
                     !SaysAbove(state, static_cast<xcb_atom_t>(atoms.net_wm_state_above));
    const int border = 2 * geometry->border_width;
    sibling.left = geometry->x;
    sibling.top = geometry->y;
    sibling.right = geometry->x + geometry->width + border;
    sibling.bottom = geometry->y + geometry->height + border;
  }
  std::free(attributes);
  std::free(geometry);
  std::free(state);
  return sibling;
}

// The root's children bottom to top; ours are never normal here: the
// layer stacks its own windows itself.
std::vector<Sibling> Siblings(X11Connection& x, xcb_connection_t* c) {
  std::vector<Sibling> siblings;
  auto* tree =
      xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(x.root)), nullptr);
  if (tree == nullptr) return siblings;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int count = xcb_query_tree_children_length(tree);
  std::vector<SiblingQuery> queries(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (WindowOfXid(children[i]) != nullptr) continue;
    queries[i] = {xcb_get_window_attributes(c, children[i]), xcb_get_geometry(c, children[i]),
                  xcb_get_property(c, 0, children[i], static_cast<xcb_atom_t>(x.atoms.net_wm_state),
                                   XCB_ATOM_ATOM, 0, 32)};
  }
  for (int i = 0; i < count; ++i) {
    const bool ours = WindowOfXid(children[i]) != nullptr;
    siblings.push_back(ours ? Sibling{children[i]} : Answer(c, children[i], queries[i], x.atoms));
  }
  std::free(tree);
  return siblings;
}

bool Covers(const Sibling& sibling, const NativeWindow& window) {
  return sibling.normal && sibling.left < window.x + window.width && window.x < sibling.right &&
         sibling.top < window.y + window.height && window.y < sibling.bottom;
}

// The highest normal window above `window` that covers it; 0 for none.
xcb_window_t HighestCover(const std::vector<Sibling>& siblings, const NativeWindow& window) {
  auto at = std::find_if(siblings.begin(), siblings.end(),
                         [&](const Sibling& s) { return s.id == window.xid; });
  xcb_window_t cover = 0;
  for (; at != siblings.end(); ++at) {
    if (Covers(*at, window)) cover = at->id;
  }
  return cover;
}

void PutAbove(Display* display, Window xid, Window sibling) {
  XWindowChanges changes{};
  changes.sibling = sibling;
  changes.stack_mode = Above;
  XConfigureWindow(display, xid, CWSibling | CWStackMode, &changes);
}

// The windows it owns right above it, in their order, as the platform
// keeps an owned window (a dialog, a box, the menu) above its owner. The
// last window put in place is returned.
Window PutOwnedAbove(Display* display, const NativeWindow& owner, Window last,
                     std::vector<const NativeWindow*>& moved) {
  for (NativeWindow* other : LiveWindows()) {
    if (other->owner != &owner || !other->mapped || other->reparented) continue;
    PutAbove(display, other->xid, last);
    moved.push_back(other);
    last = PutOwnedAbove(display, *other, other->xid, moved);
  }
  return last;
}

bool KeepsItselfOnTop(const NativeWindow& window) {
  return IsTopmost(window) && window.mapped && !window.reparented;
}

// True when a window was put back on top.
bool CheckStacking(X11Connection& x) {
  xcb_connection_t* c = XGetXCBConnection(x.display);
  const std::vector<Sibling> siblings = Siblings(x, c);
  std::vector<const NativeWindow*> moved;
  bool restacked = false;
  for (const NativeWindow* window : LiveWindows()) {
    if (!KeepsItselfOnTop(*window)) continue;
    if (std::find(moved.begin(), moved.end(), window) != moved.end()) continue;
    const xcb_window_t cover = HighestCover(siblings, *window);
    if (cover == 0) continue;
    PutAbove(x.display, window->xid, cover);
    PutOwnedAbove(x.display, *window, window->xid, moved);
    restacked = true;
  }
  return restacked;
}

int64_t CheckDue() {
  return Watch().last_check_ms + (Watch().settled ? kStackingSettledGapMs : kStackingCheckGapMs);
}

}  // namespace

long StackingEvents(const NativeWindow& window) {
  return IsTopmost(window) && !window.reparented ? VisibilityChangeMask : NoEventMask;
}

// The program hears of its window's mapping some time after the server
// did it; a window mapped or raised in between may cover it already, so
// the stacking is looked at once now. A window whose pixels the server
// keeps while it is covered is drawn apart from the others, as under a
// compositing manager, and is never told that it is covered: a window
// that keeps itself on top puts back what was covered itself. A program's
// window draws only through the layer's copy of its pixels; the layer's
// own windows (boxes, menus) paint what was uncovered anew.
void WatchStacking(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  if (!Watch().started) {
    Watch().started = true;
    Watch().root_watch = XGetSelectionOwner(x->display, x->atoms.net_wm_cm) != None;
    if (Watch().root_watch) SelectRootEvents(*x, SubstructureNotifyMask);
  }
  if (!Watch().root_watch) {
    XSetWindowAttributes attributes{};
    attributes.backing_store = NotUseful;
    XChangeWindowAttributes(x->display, window.xid, CWBackingStore, &attributes);
    window.restores_from_image = window.internal == nullptr;
  }
  Watch().pending = true;
}

void HandleVisibility(NativeWindow& window, const XVisibilityEvent& event) {
  if (!IsTopmost(window) || window.reparented) return;
  window.obscured = event.state != VisibilityUnobscured;
  if (window.obscured) {
    Watch().pending = true;
  } else {
    Watch().settled = false;
  }
}

void HandleRootEvent(const XEvent& event) {
  Window other = 0;
  if (event.type == MapNotify) other = event.xmap.window;
  if (event.type == ConfigureNotify) other = event.xconfigure.window;
  if (other == 0 || WindowOfXid(other) != nullptr) return;
  Watch().pending = true;
  Watch().settled = false;
}

int64_t NextStackingCheck() { return Watch().pending ? CheckDue() : -1; }

void CheckStackingIfDue(int64_t now_ms) {
  if (!Watch().pending || now_ms < CheckDue()) return;
  Watch().pending = false;
  Watch().last_check_ms = now_ms;
  X11Connection* x = X11IfOpen();
  if (x == nullptr || CheckStacking(*x)) {
    Watch().settled = false;
    return;
  }
  // Looked at again now and then, though the server may say nothing more:
  // a window raised over one already covered leaves it covered.
  Watch().settled =
      std::any_of(LiveWindows().begin(), LiveWindows().end(),
                  [](const NativeWindow* w) { return KeepsItselfOnTop(*w) && w->obscured; });
  Watch().pending = Watch().settled;
}
