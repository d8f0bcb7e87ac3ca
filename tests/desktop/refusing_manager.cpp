// A window manager of the tests' own that lets every window show but moves
// none: each window stays where it was first shown, and a request to move
// it is answered, as the conventions ask of a manager, by a notice of where
// it still is. Sizes and stacking are granted. With --frame it puts each
// window in a frame of its own (as weston's does), else it frames nothing.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <map>

namespace {

struct Place {
  int x = 0;
  int y = 0;
  Window frame = 0;  // with --frame
};

bool framing = false;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Says it runs the way managers do: a check window named on the root and
// on itself.
void Announce(Display* display, Window root) {
  Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  for (Window on : {root, check}) {
    XChangeProperty(display, on, supporting, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
  }
}

void TellPlace(Display* display, Window window, Place place, int width, int height) {
  XEvent notice{};
  notice.xconfigure.type = ConfigureNotify;
  notice.xconfigure.event = window;
  notice.xconfigure.window = window;
  notice.xconfigure.x = place.x;
  notice.xconfigure.y = place.y;
  notice.xconfigure.width = width;
  notice.xconfigure.height = height;
  XSendEvent(display, window, False, StructureNotifyMask, &notice);
}

void Refuse(Display* display, std::map<Window, Place>& places, const XConfigureRequestEvent& ask) {
  XWindowAttributes now{};
  if (!XGetWindowAttributes(display, ask.window, &now)) return;
  const auto known = places.find(ask.window);
  const Place place = known != places.end() ? known->second : Place{now.x, now.y};
  XWindowChanges changes{};
  changes.x = place.frame != 0 ? 0 : place.x;
  changes.y = place.frame != 0 ? 0 : place.y;
  changes.width = ask.width;
  changes.height = ask.height;
  changes.sibling = ask.above;
  changes.stack_mode = ask.detail;
  const unsigned sizes = ask.value_mask & (CWWidth | CWHeight);
  const unsigned stacking = ask.value_mask & (CWSibling | CWStackMode);
  if (place.frame != 0) {
    XConfigureWindow(display, ask.window, CWX | CWY | sizes, &changes);
    if (sizes != 0) XConfigureWindow(display, place.frame, sizes, &changes);
    if (stacking == CWStackMode) XConfigureWindow(display, place.frame, stacking, &changes);
  } else {
    XConfigureWindow(display, ask.window, CWX | CWY | sizes | stacking, &changes);
  }
  const int width = (ask.value_mask & CWWidth) ? ask.width : now.width;
  const int height = (ask.value_mask & CWHeight) ? ask.height : now.height;
  TellPlace(display, ask.window, place, width, height);
}

Window Frame(Display* display, Window window, const XWindowAttributes& now) {
  const Window frame = XCreateSimpleWindow(display, DefaultRootWindow(display), now.x, now.y,
                                           static_cast<unsigned>(now.width),
                                           static_cast<unsigned>(now.height), 0, 0, 0);
  XSelectInput(display, frame, SubstructureRedirectMask | SubstructureNotifyMask);
  XAddToSaveSet(display, window);
  XReparentWindow(display, window, frame, 0, 0);
  return frame;
}

void Show(Display* display, std::map<Window, Place>& places, Window window) {
  XWindowAttributes now{};
  if (!XGetWindowAttributes(display, window, &now)) return;
  auto [known, added] = places.try_emplace(window, Place{now.x, now.y});
  if (added && framing) known->second.frame = Frame(display, window, now);
  XMapWindow(display, window);
  if (known->second.frame != 0) XMapWindow(display, known->second.frame);
}

// A framed window that goes takes its frame along.
void Forget(Display* display, std::map<Window, Place>& places, Window window, bool destroyed) {
  const auto known = places.find(window);
  if (known == places.end() || known->second.frame == 0) {
    if (destroyed) places.erase(window);
    return;
  }
  if (destroyed) {
    XDestroyWindow(display, known->second.frame);
    places.erase(known);
  } else {
    XUnmapWindow(display, known->second.frame);
  }
}

}  // namespace

int main(int argc, char** argv) {
  framing = argc > 1 && std::strcmp(argv[1], "--frame") == 0;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  Announce(display, root);
  XSync(display, False);
  std::map<Window, Place> places;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapRequest) Show(display, places, event.xmaprequest.window);
    if (event.type == ConfigureRequest) Refuse(display, places, event.xconfigurerequest);
    if (event.type == UnmapNotify) Forget(display, places, event.xunmap.window, false);
    if (event.type == DestroyNotify) Forget(display, places, event.xdestroywindow.window, true);
  }
}
