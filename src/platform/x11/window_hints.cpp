#include "platform/x11/window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>

#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"

namespace {

constexpr long kMotifFunctionsFlag = 1L << 0;
constexpr long kMotifDecorationsFlag = 1L << 1;
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;

StyleHints HintsOf(const NativeWindow& window) {
  StyleHints hints = HintsForStyles(window.style, window.ex_style);
  if (window.role != WindowRole::kNormal) hints.role = window.role;
  return hints;
}

void SetMotifHints(X11Connection& x, const NativeWindow& window, const StyleHints& hints) {
  long flags = kMotifDecorationsFlag | (hints.limits_functions ? kMotifFunctionsFlag : 0);
  long motif[5] = {flags, static_cast<long>(hints.functions), static_cast<long>(hints.decorations),
                   0, 0};
  XChangeProperty(x.display, window.xid, x.atoms.motif_wm_hints, x.atoms.motif_wm_hints, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(motif), 5);
}

Atom TypeAtom(const X11Atoms& atoms, WindowRole role) {
  switch (role) {
    case WindowRole::kUtility:
      return atoms.net_wm_window_type_utility;
    case WindowRole::kDialog:
      return atoms.net_wm_window_type_dialog;
    case WindowRole::kPopupMenu:
      return atoms.net_wm_window_type_popup_menu;
    default:
      return atoms.net_wm_window_type_normal;
  }
}

void SetWindowType(X11Connection& x, const NativeWindow& window, const StyleHints& hints) {
  Atom type = TypeAtom(x.atoms, hints.role);
  XChangeProperty(x.display, window.xid, x.atoms.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
}

// Before mapping the manager reads the property; afterwards it listens for
// requests sent to the root window.
void SetStates(X11Connection& x, const NativeWindow& window, const StyleHints& hints) {
  const bool wanted[] = {hints.above, hints.skip_taskbar, hints.skip_pager};
  const Atom atoms[] = {x.atoms.net_wm_state_above, x.atoms.net_wm_state_skip_taskbar,
                        x.atoms.net_wm_state_skip_pager};
  if (!window.mapped) {
    Atom states[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      if (wanted[i]) states[count++] = atoms[i];
    }
    XChangeProperty(x.display, window.xid, x.atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), count);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.xid;
    request.xclient.message_type = x.atoms.net_wm_state;
    request.xclient.format = 32;
    request.xclient.data.l[0] = wanted[i] ? kNetWmStateAdd : kNetWmStateRemove;
    request.xclient.data.l[1] = static_cast<long>(atoms[i]);
    request.xclient.data.l[3] = 1;  // a normal application
    XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
  }
}

// The first window of its owner chain leads the window's group.
Window GroupLeader(const NativeWindow& window) {
  const NativeWindow* leader = &window;
  while (const NativeWindow* owner = LiveWindow(leader->owner)) leader = owner;
  return leader->xid;
}

// A window that must not take the keyboard says so twice: no input in
// WM_HINTS, and a user time of 0, which asks managers not to focus it on map.
void SetFocusHints(X11Connection& x, const NativeWindow& window, const StyleHints& hints) {
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint | WindowGroupHint;
  wm_hints.input = hints.takes_focus ? True : False;
  wm_hints.initial_state = NormalState;
  wm_hints.window_group = GroupLeader(window);
  XSetWMHints(x.display, window.xid, &wm_hints);
  if (hints.takes_focus) {
    XDeleteProperty(x.display, window.xid, x.atoms.net_wm_user_time);
    return;
  }
  long never = 0;
  XChangeProperty(x.display, window.xid, x.atoms.net_wm_user_time, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&never), 1);
}

// Managers keep a window above the one it is transient for. Not above a
// window they do not manage, though: some take such a window for no parent
// at all, some fail on it (weston's shell ends on a dialog transient for
// the cat's utility window, which under Xwayland is unmanaged anyway). A
// window owned by one is transient for the root instead, which says: for
// its whole group, the owner's too. The layer itself keeps the owner
// relation where no manager does (PutOwnedAbove).
void SetOwner(X11Connection& x, const NativeWindow& window) {
  NativeWindow* owner = LiveWindow(window.owner);
  if (owner == nullptr) return;
  XSetTransientForHint(x.display, window.xid, owner->override_redirect ? x.root : owner->xid);
}

}  // namespace

void ApplyIdentity(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  XClassHint class_hint{const_cast<char*>("tazu"), const_cast<char*>("Tazu")};
  XSetClassHint(x->display, window.xid, &class_hint);
  long pid = static_cast<long>(getpid());
  XChangeProperty(x->display, window.xid, x->atoms.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    XChangeProperty(x->display, window.xid, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char*>(host), static_cast<int>(strnlen(host, 255)));
  }
  Atom protocols[] = {x->atoms.wm_delete_window};
  XSetWMProtocols(x->display, window.xid, protocols, 1);
}

void ApplyTitle(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  auto* text = reinterpret_cast<const unsigned char*>(window.title.c_str());
  int length = static_cast<int>(window.title.size());
  XChangeProperty(x->display, window.xid, XA_WM_NAME, XA_STRING, 8, PropModeReplace, text, length);
  XChangeProperty(x->display, window.xid, x->atoms.net_wm_name, x->atoms.utf8_string, 8,
                  PropModeReplace, text, length);
}

void ApplySizeHints(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || window.override_redirect) return;
  XSizeHints size{};
  // The program placed it: managers keep the place, and with static gravity
  // the place is the window's own corner, not its frame's.
  size.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
  size.x = window.x;
  size.y = window.y;
  size.width = size.min_width = size.max_width = window.width;
  size.height = size.min_height = size.max_height = window.height;
  size.win_gravity = StaticGravity;
  XSetWMNormalHints(x->display, window.xid, &size);
}

void ApplyWindowHints(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  StyleHints hints = HintsOf(window);
  // No manager sees an unmanaged window; a compositor still reads its type.
  if (window.override_redirect) {
    SetWindowType(*x, window, hints);
    return;
  }
  SetMotifHints(*x, window, hints);
  SetWindowType(*x, window, hints);
  SetStates(*x, window, hints);
  SetFocusHints(*x, window, hints);
  SetOwner(*x, window);
  ApplySizeHints(window);
}
