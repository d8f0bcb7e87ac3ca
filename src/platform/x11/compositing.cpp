#include "platform/x11/compositing.h"

#include <X11/Xutil.h>

#include "platform/x11/desktop_kind.h"
#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

bool IsRgb(const Visual& visual) {
  return visual.red_mask == 0xFF0000 && visual.green_mask == 0x00FF00 &&
         visual.blue_mask == 0x0000FF;
}

// Only the layout the window's pixels are kept in (alpha in the top byte)
// is taken; a server without it draws every window with the screen's.
Visual* AlphaVisual(X11Connection& x) {
  CompositingState& state = Layer().compositing;
  if (state.looked_for_visual) return state.alpha_visual;
  state.looked_for_visual = true;
  XVisualInfo info{};
  if (XMatchVisualInfo(x.display, x.screen, 32, TrueColor, &info) == 0 || !IsRgb(*info.visual)) {
    return nullptr;
  }
  state.alpha_colormap = XCreateColormap(x.display, x.root, info.visual, AllocNone);
  state.alpha_visual = info.visual;
  return state.alpha_visual;
}

}  // namespace

bool CompositorRuns(X11Connection& x) {
  return XGetSelectionOwner(x.display, x.atoms.net_wm_cm) != None;
}

// Xwayland draws every window with its alpha as well.
bool DesktopShowsAlpha(X11Connection& x) { return CompositorRuns(x) || UnderXwayland(); }

void ChooseVisual(X11Connection& x, NativeWindow& window) {
  window.visual = x.visual;
  window.depth = x.depth;
  window.alpha = false;
  if (window.internal != nullptr || !DesktopShowsAlpha(x)) return;
  Visual* visual = AlphaVisual(x);
  if (visual == nullptr) return;
  window.visual = visual;
  window.depth = 32;
  window.alpha = true;
}

Colormap ColormapOf(const X11Connection& x, const NativeWindow& window) {
  return window.alpha ? Layer().compositing.alpha_colormap : x.colormap;
}

// Our stand-in for the platform's desktop window manager: composition is
// on while the X desktop composites.
HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  if (enabled == nullptr) return E_INVALIDARG;
  X11Connection* x = X11Open();
  *enabled = x != nullptr && DesktopShowsAlpha(*x) ? TRUE : FALSE;
  return S_OK;
}
