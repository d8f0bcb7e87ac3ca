/*
 * Finds out whether the X server is Xwayland and whether the window manager is one known by name
 * to place windows differently from what was asked. Both answers are kept in the layer's
 * desktop_kind state after the first query, so later calls cost no round trip. A manager that is
 * replaced while the program runs is therefore not noticed.
 */
#include "platform/x11/desktop_kind.h"

#include <X11/Xatom.h>
#include <xcb/randr.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/extension_requests.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

bool IsXwaylandOutputName(std::string_view name) { return name.starts_with("XWAYLAND"); }

bool HasXwaylandExtension(Display* display) {
  int opcode = 0, event_base = 0, error_base = 0;
  return XQueryExtension(display, "XWAYLAND", &opcode, &event_base, &error_base) != 0;
}

// Older Xwayland servers have no extension of their own, but name every
// output after themselves. The outputs are asked all at once: one round
// trip for them.
bool HasXwaylandOutputs(X11Connection& x) {
  // The RandR requests below may be sent only to a server that has the extension.
  if (!ServerHas(x, kRandrExtension)) return false;
  xcb_randr_get_screen_resources_current_request_t ask{};
  ask.window = static_cast<xcb_window_t>(x.root);
  const WireReply resources = WaitForReply(
      x,
      AskExtension(x, kRandrExtension, XCB_RANDR_GET_SCREEN_RESOURCES_CURRENT, RequestHead(ask)));
  uint32_t config_timestamp = 0;
  std::vector<uint32_t> outputs;
  if (!ReadScreenOutputs(resources.bytes, config_timestamp, outputs)) return false;
  std::vector<uint64_t> asked;
  for (uint32_t output : outputs) {
    xcb_randr_get_output_info_request_t info{};
    info.output = output;
    info.config_timestamp = config_timestamp;
    asked.push_back(AskExtension(x, kRandrExtension, XCB_RANDR_GET_OUTPUT_INFO, RequestHead(info)));
  }
  bool named = false;
  // Each reply is collected even after a match, so that none is left waiting on the connection;
  // only the name test is skipped.
  for (uint64_t request : asked) {
    const WireReply output = WaitForReply(x, request);
    std::string_view name;
    named = named || (ReadOutputName(output.bytes, name) && IsXwaylandOutputName(name));
  }
  return named;
}

// The window a property of `on` names, or 0.
Window WindowProperty(X11Connection& x, Window on, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(x.display, on, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
    // Xlib hands out 32-bit property items as longs, which take eight bytes on 64-bit Linux, so
    // the pointer is read as one.
    named = static_cast<Window>(*reinterpret_cast<const long*>(data));
  }
  if (data != nullptr) XFree(data);
  return named;
}

// The name the running manager gives itself on its check window.
std::string ManagerName(X11Connection& x) {
  const Window check = WindowProperty(x, x.root, x.atoms.net_supporting_wm_check);
  if (check == 0) return "";
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The length counts 32-bit units, so 64 allows a name of 256 bytes. A missing property or one of
  // another type leaves the name empty.
  if (XGetWindowProperty(x.display, check, x.atoms.net_wm_name, 0, 64, False, x.atoms.utf8_string,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 8) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return name;
}

}  // namespace

bool UnderXwayland() {
  DesktopKindState& kind = Layer().desktop_kind;
  if (kind.known) return kind.xwayland;
  X11Connection* x = X11Open();
  // Returns before known is set, so a failed connection is not remembered as an answer and the
  // next call tries again.
  if (x == nullptr) return false;
  kind.known = true;
  // The extension test comes first and, when it succeeds, spares the output queries.
  kind.xwayland = HasXwaylandExtension(x->display) || HasXwaylandOutputs(*x);
  return kind.xwayland;
}

bool ManagerPlacesAsAsked() {
  DesktopKindState& kind = Layer().desktop_kind;
  X11Connection* x = X11Open();
  if (kind.manager_known || x == nullptr) return kind.manager_places_as_asked;
  kind.manager_known = true;
  // With no check window or no readable name the string is empty, which differs from this one, so
  // an unknown manager counts as placing windows as asked.
  kind.manager_places_as_asked = ManagerName(*x) != "Weston WM";
  return kind.manager_places_as_asked;
}
