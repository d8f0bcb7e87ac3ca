#include "platform/x11/x11_events.h"

#include <X11/Xutil.h>

#include "platform/x11/clipboard.h"
#include "platform/x11/cursors.h"
#include "platform/x11/dialog/dialog_input.h"
#include "platform/x11/double_click.h"
#include "platform/x11/full_screen_watch.h"
#include "platform/x11/key_codes.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/mouse_params.h"
#include "platform/x11/native_window.h"
#include "platform/x11/queued_messages.h"
#include "platform/x11/screen_areas.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/window_placement.h"
#include "platform/x11/window_stacking.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

ClickHistory& Clicks() { return Layer().clicks; }

HeldKeys HeldBefore(unsigned int state) {
  return {(state & Button1Mask) != 0, (state & Button3Mask) != 0, (state & Button2Mask) != 0,
          (state & ShiftMask) != 0, (state & ControlMask) != 0};
}

void NoteTime(X11Connection& x, Time time) {
  if (time != CurrentTime) x.last_event_time = time;
}

// An exposure the server reported before it drew our last full repaint is
// covered by that repaint already: no second paint for it.
void HandleExpose(NativeWindow& window, const XExposeEvent& event) {
  if (event.serial < window.painted_serial) return;
  const RECT area{event.x, event.y, event.x + event.width, event.y + event.height};
  if (!RestoreFromImage(window, area)) InvalidateArea(window, area);
}

UINT ButtonMessage(int button, bool press, bool double_click) {
  switch (button) {
    case 1:
      return press ? (double_click ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    case 2:
      return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case 3:
      return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default:
      return 0;  // wheels and extra buttons mean nothing to the program
  }
}

// Client coordinates of a window that only the program moves are taken
// from where the program has put it, as on the platform, where a move takes
// effect at once: the server's own lag behind a move still on its way, and
// a drag that added them to the new place would overshoot by that move. A
// dialog or a box is moved by the manager too, which tells of it only
// afterwards: there the server's coordinates are the true ones.
template <typename PointerEvent>
LPARAM ClientPoint(const NativeWindow& window, const PointerEvent& event) {
  if (window.role == WindowRole::kDialog) return PackClientPoint(event.x, event.y);
  return PackClientPoint(event.x_root - window.x, event.y_root - window.y);
}

void HandleButton(NativeWindow& window, const XButtonEvent& event) {
  bool press = event.type == ButtonPress;
  int button = static_cast<int>(event.button);
  bool double_click = false;
  if (press && button >= 1 && button <= 3) {
    bool wants = window.window_class && (window.window_class->style & CS_DBLCLKS);
    PointerPress now{static_cast<uint32_t>(event.time), event.x_root, event.y_root, &window,
                     button};
    double_click = IsDoubleClick(Clicks(), now, wants) && button == 1;
  }
  UINT message = ButtonMessage(button, press, double_click);
  if (message == 0 || IsDisabled(window)) return;
  QueueInputMessage(&window, message, MouseKeyFlags(HeldBefore(event.state), button, press),
                    ClientPoint(window, event));
}

void HandleMotion(NativeWindow& window, const XMotionEvent& event) {
  if (CapturedWindow() != &window) PointerMovedOver(window);
  if (IsDisabled(window)) return;
  QueueInputMessage(&window, WM_MOUSEMOVE, MouseKeyFlags(HeldBefore(event.state), 0, false),
                    ClientPoint(window, event));
}

void HandleKey(NativeWindow& window, XKeyEvent& event) {
  char typed[8] = {};
  KeySym keysym = 0;
  int length = XLookupString(&event, typed, sizeof typed, &keysym, nullptr);
  WPARAM key = VirtualKeyOf(keysym);
  if (key == 0 && length != 1) return;
  if (IsDisabled(window)) return;
  unsigned char character = length == 1 ? static_cast<unsigned char>(typed[0]) : 0;
  QueueInputMessage(&window, event.type == KeyPress ? WM_KEYDOWN : WM_KEYUP, key,
                    PackKeyParam(event.keycode, event.type == KeyPress ? character : 0));
}

void HandleClientMessage(NativeWindow& window, const XClientMessageEvent& event) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || event.message_type != x->atoms.wm_protocols || event.format != 32) return;
  if (static_cast<Atom>(event.data.l[0]) == x->atoms.wm_delete_window) {
    PostMessageA(&window, WM_CLOSE, 0, 0);
  }
}

void HandleWindowEvent(NativeWindow& window, XEvent& event) {
  switch (event.type) {
    case Expose:
      HandleExpose(window, event.xexpose);
      break;
    case ButtonPress:
    case ButtonRelease:
      HandleButton(window, event.xbutton);
      break;
    case MotionNotify:
      HandleMotion(window, event.xmotion);
      break;
    case KeyPress:
    case KeyRelease:
      HandleKey(window, event.xkey);
      break;
    case EnterNotify:
      PointerEntered(window);
      break;
    case LeaveNotify:
      PointerLeft(window);
      NoteDialogLeft(window, event.xcrossing);
      break;
    case FocusIn:
    case FocusOut:
      NoteDialogFocus(window, event.xfocus);
      break;
    case ConfigureNotify:
      WindowConfigured(window, event.xconfigure);
      break;
    case MapNotify:
      WindowMapped(window);
      break;
    case UnmapNotify:
      window.mapped = false;
      break;
    case ReparentNotify:
      WindowReparented(window, event.xreparent.parent);
      break;
    case ClientMessage:
      HandleClientMessage(window, event.xclient);
      break;
    case VisibilityNotify:
      HandleVisibility(window, event.xvisibility);
      break;
    default:
      break;
  }
}

Time EventTime(const XEvent& event) {
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
      return event.xbutton.time;
    case MotionNotify:
      return event.xmotion.time;
    case KeyPress:
    case KeyRelease:
      return event.xkey.time;
    case EnterNotify:
    case LeaveNotify:
      return event.xcrossing.time;
    case PropertyNotify:
      return event.xproperty.time;
    default:
      return CurrentTime;
  }
}

void HandleEvent(X11Connection& x, XEvent& event) {
  NoteTime(x, EventTime(event));
  if (event.type == ButtonPress || event.type == ButtonRelease) {
    NotePointer(event.xbutton.x_root, event.xbutton.y_root);
  } else if (event.type == MotionNotify) {
    NotePointer(event.xmotion.x_root, event.xmotion.y_root);
  }
  // Structure events of the root's children arrive with `event` naming the
  // root; those of our own windows name the window itself.
  // The clipboard's window is no program window: it answers by itself. The
  // active window's news (and which one it is) is the full-screen watch's.
  if (HandleSelectionEvent(event)) return;
  if (HandleScreenAreaEvent(event)) return;
  if (HandleFullScreenEvent(event)) return;
  if (event.xany.window == x.root) {
    if (event.type == PropertyNotify) {
      HandleRootProperty(event.xproperty);
    } else {
      HandleRootEvent(event);
    }
    return;
  }
  if (NativeWindow* window = WindowOfXid(event.xany.window)) HandleWindowEvent(*window, event);
}

}  // namespace

void ReadServerEvents() {
  ConnectionState& state = Layer().connection;
  if (state.connection.display == nullptr || NoEventWaits(state)) return;
  X11Connection& x = state.connection;
  // Takes the events read already, sending nothing: requests go out
  // together once, when the loop is about to sleep, and the connection is
  // read when the loop wakes to something from the server.
  XEvent event;
  while (TakeReadEvent(x, &event)) HandleEvent(x, event);
}
