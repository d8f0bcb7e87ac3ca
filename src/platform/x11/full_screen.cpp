// FullScreenCoversMonitor on X11: the answer comes from what the watch
// kept (full_screen_watch.h); the server is asked only when it has news.
#include "platform/full_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <algorithm>

#include "platform/x11/full_screen_watch.h"
#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

FullScreenWatch& Watch() { return Layer().full_screen; }

// A 32-bit list property of `type`, up to `limit` items; empty when absent.
template <typename Item>
int ReadList(X11Connection& x, Window window, Atom property, Atom type, Item* items, int limit) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x.display, window, property, 0, limit, False, type, &actual, &format,
                         &count, &after, &data) != Success) {
    return 0;
  }
  int taken = 0;
  if (data != nullptr && actual == type && format == 32) {
    taken = static_cast<int>(std::min<unsigned long>(count, static_cast<unsigned long>(limit)));
    const long* values = reinterpret_cast<const long*>(data);
    for (int i = 0; i < taken; ++i) items[i] = static_cast<Item>(values[i]);
  }
  if (data != nullptr) XFree(data);
  return taken;
}

bool SaysFullScreen(X11Connection& x, Window window) {
  Atom states[32];
  const int count = ReadList(x, window, x.atoms.net_wm_state, XA_ATOM, states, 32);
  return std::find(states, states + count, Watch().full_screen_atom) != states + count;
}

// Where the window is with the manager's frame around it, if it keeps one
// on a full-screen window (most do not).
void ReadPlace(X11Connection& x, FullScreenWatch& watch) {
  Window root = None, child = None;
  int x_in_parent = 0, y_in_parent = 0, left = 0, top = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(x.display, watch.active, &root, &x_in_parent, &y_in_parent, &width, &height,
                    &border, &depth) ||
      !XTranslateCoordinates(x.display, watch.active, x.root, 0, 0, &left, &top, &child)) {
    watch.full_screen = false;
    return;
  }
  long frame[4] = {};  // left, right, top, bottom
  ReadList(x, watch.active, x.atoms.net_frame_extents, XA_CARDINAL, frame, 4);
  watch.left = left - static_cast<int>(frame[0]);
  watch.top = top - static_cast<int>(frame[2]);
  watch.right = left + static_cast<int>(width) + static_cast<int>(frame[1]);
  watch.bottom = top + static_cast<int>(height) + static_cast<int>(frame[3]);
}

void ReadState(X11Connection& x, FullScreenWatch& watch) {
  watch.full_screen = SaysFullScreen(x, watch.active);
  if (watch.full_screen) ReadPlace(x, watch);
}

// Whether the id is from our connection's range: every window of ours is,
// and so is a dead one of the client that had our connection's place
// before us, which the root may still name active. Its id comes back for a
// window of ours, whose events a watch on it would later take away.
bool IdOfOurs(X11Connection& x, Window window) {
  const xcb_setup_t* setup = xcb_get_setup(XGetXCBConnection(x.display));
  return (window & ~static_cast<Window>(setup->resource_id_mask)) == setup->resource_id_base;
}

// The window the root names active now: the one before is no longer
// listened to, the new one is when it is another program's.
void FollowActiveWindow(X11Connection& x, FullScreenWatch& watch) {
  Window active = None;
  ReadList(x, x.root, watch.active_window_atom, XA_WINDOW, &active, 1);
  if (IdOfOurs(x, active)) active = None;
  if (active == watch.active) return;
  if (watch.active != None) XSelectInput(x.display, watch.active, NoEventMask);
  watch.active = active;
  watch.full_screen = false;
  if (active == None) return;
  XSelectInput(x.display, active, PropertyChangeMask | StructureNotifyMask);
  ReadState(x, watch);
}

void Start(X11Connection& x, FullScreenWatch& watch) {
  watch.started = true;
  char active_name[] = "_NET_ACTIVE_WINDOW";
  char full_screen_name[] = "_NET_WM_STATE_FULLSCREEN";
  char* names[] = {active_name, full_screen_name};
  Atom atoms[2] = {};
  XInternAtoms(x.display, names, 2, False, atoms);
  watch.active_window_atom = atoms[0];
  watch.full_screen_atom = atoms[1];
  SelectRootEvents(x, PropertyChangeMask);
  FollowActiveWindow(x, watch);
}

bool Covers(const FullScreenWatch& watch, const RECT& area) {
  return watch.left <= area.left && watch.top <= area.top && watch.right >= area.right &&
         watch.bottom >= area.bottom;
}

}  // namespace

bool HandleFullScreenEvent(const XEvent& event) {
  FullScreenWatch& watch = Watch();
  X11Connection* x = X11IfOpen();
  if (!watch.started || x == nullptr) return false;
  if (event.xany.window == x->root) {
    if (event.type != PropertyNotify || event.xproperty.atom != watch.active_window_atom) {
      return false;
    }
    FollowActiveWindow(*x, watch);
    return true;
  }
  if (watch.active == None || event.xany.window != watch.active) return false;
  if (event.type == DestroyNotify) {
    watch.active = None;
    watch.full_screen = false;
  } else if (event.type == PropertyNotify && event.xproperty.atom == x->atoms.net_wm_state) {
    ReadState(*x, watch);
  } else if (event.type == ConfigureNotify && watch.full_screen) {
    ReadPlace(*x, watch);
  }
  return true;
}

int FullScreenCoversMonitor(HMONITOR monitor) {
  X11Connection* x = X11Open();
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (x == nullptr || !GetMonitorInfoA(monitor, &info)) return 0;
  FullScreenWatch& watch = Watch();
  if (!watch.started) Start(*x, watch);
  return watch.full_screen && Covers(watch, info.rcMonitor) ? 1 : 0;
}
