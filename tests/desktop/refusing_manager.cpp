// A window manager of the tests' own that lets every window show but moves
// none: each window stays where it was first shown, and a request to move
// it is answered, as the conventions ask of a manager, by a notice of where
// it still is. Sizes and stacking are granted. It frames nothing.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <map>

namespace {

struct Place {
  int x = 0;
  int y = 0;
};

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
  changes.x = place.x;
  changes.y = place.y;
  changes.width = ask.width;
  changes.height = ask.height;
  changes.sibling = ask.above;
  changes.stack_mode = ask.detail;
  const unsigned mask =
      CWX | CWY | (ask.value_mask & (CWWidth | CWHeight | CWSibling | CWStackMode));
  XConfigureWindow(display, ask.window, mask, &changes);
  const int width = (ask.value_mask & CWWidth) ? ask.width : now.width;
  const int height = (ask.value_mask & CWHeight) ? ask.height : now.height;
  TellPlace(display, ask.window, place, width, height);
}

void Show(Display* display, std::map<Window, Place>& places, Window window) {
  XWindowAttributes now{};
  if (!XGetWindowAttributes(display, window, &now)) return;
  places.try_emplace(window, Place{now.x, now.y});
  XMapWindow(display, window);
}

}  // namespace

int main() {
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
    if (event.type == DestroyNotify) places.erase(event.xdestroywindow.window);
  }
}
