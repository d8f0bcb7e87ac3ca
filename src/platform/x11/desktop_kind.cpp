#include "platform/x11/desktop_kind.h"

#include <X11/extensions/Xrandr.h>

#include <string_view>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

bool IsXwaylandOutputName(std::string_view name) { return name.starts_with("XWAYLAND"); }

bool HasXwaylandExtension(Display* display) {
  int opcode = 0, event_base = 0, error_base = 0;
  return XQueryExtension(display, "XWAYLAND", &opcode, &event_base, &error_base) != 0;
}

// Older Xwayland servers have no extension of their own, but name every
// output after themselves.
bool HasXwaylandOutputs(X11Connection& x) {
  int event_base = 0, error_base = 0;
  if (!XRRQueryExtension(x.display, &event_base, &error_base)) return false;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x.display, x.root);
  if (resources == nullptr) return false;
  bool named = false;
  for (int i = 0; i < resources->noutput && !named; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(x.display, resources, resources->outputs[i]);
    if (output == nullptr) continue;
    named = IsXwaylandOutputName({output->name, static_cast<size_t>(output->nameLen)});
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return named;
}

}  // namespace

bool UnderXwayland() {
  DesktopKindState& kind = Layer().desktop_kind;
  if (kind.known) return kind.xwayland;
  X11Connection* x = X11Open();
  if (x == nullptr) return false;
  kind.known = true;
  kind.xwayland = HasXwaylandExtension(x->display) || HasXwaylandOutputs(*x);
  return kind.xwayland;
}
