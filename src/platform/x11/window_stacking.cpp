#include "platform/x11/window_stacking.h"

#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"

namespace {

bool watching = false;

// Raised with the windows it owns right above it, as the platform keeps an
// owned window (a dialog, a box, the menu) above its owner.
void RaiseWithOwned(Display* display, const NativeWindow& window) {
  XRaiseWindow(display, window.xid);
  for (NativeWindow* other : LiveWindows()) {
    if (other->owner == &window && other->mapped && !other->reparented) {
      RaiseWithOwned(display, *other);
    }
  }
}

void RaiseTopmostWindows(Display* display) {
  for (NativeWindow* window : LiveWindows()) {
    if (IsTopmost(*window) && window->mapped && !window->reparented) {
      RaiseWithOwned(display, *window);
    }
  }
}

}  // namespace

// The program hears of its window's mapping some time after the server
// did it; a window mapped or raised in between was not watched for, so the
// newly shown window is raised once, after the watch has begun.
void WatchStacking(const NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  if (!watching) XSelectInput(x->display, x->root, SubstructureNotifyMask);
  watching = true;
  RaiseWithOwned(x->display, window);
}

void PauseStackingWatch(Display* display) {
  X11Connection* x = X11IfOpen();
  if (x != nullptr && watching) XSelectInput(display, x->root, NoEventMask);
}

void ResumeStackingWatch(Display* display) {
  X11Connection* x = X11IfOpen();
  if (x != nullptr && watching) XSelectInput(display, x->root, SubstructureNotifyMask);
}

void HandleRootEvent(const XEvent& event) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  Window other = 0;
  if (event.type == MapNotify) other = event.xmap.window;
  if (event.type == ConfigureNotify) other = event.xconfigure.window;
  if (other == 0 || WindowOfXid(other) != nullptr) return;
  RaiseTopmostWindows(x->display);
}
