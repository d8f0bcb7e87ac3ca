#include "platform/x11/desktop_kind.h"

#include <X11/Xatom.h>
#include <xcb/randr.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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
  if (!ServerHas(x, xcb_randr_id)) return false;
  xcb_randr_get_screen_resources_current_reply_t* resources =
      xcb_randr_get_screen_resources_current_reply(
          x.xcb, xcb_randr_get_screen_resources_current(x.xcb, static_cast<xcb_window_t>(x.root)),
          nullptr);
  if (resources == nullptr) return false;
  const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources);
  const int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
  std::vector<xcb_randr_get_output_info_cookie_t> asked;
  for (int i = 0; i < count; ++i) {
    asked.push_back(xcb_randr_get_output_info(x.xcb, outputs[i], resources->config_timestamp));
  }
  bool named = false;
  for (xcb_randr_get_output_info_cookie_t cookie : asked) {
    xcb_randr_get_output_info_reply_t* output =
        xcb_randr_get_output_info_reply(x.xcb, cookie, nullptr);
    if (output == nullptr) continue;
    const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(output));
    const auto length = static_cast<size_t>(xcb_randr_get_output_info_name_length(output));
    named = named || IsXwaylandOutputName({name, length});
    std::free(output);
  }
  std::free(resources);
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
  if (x == nullptr) return false;
  kind.known = true;
  kind.xwayland = HasXwaylandExtension(x->display) || HasXwaylandOutputs(*x);
  return kind.xwayland;
}

bool ManagerPlacesAsAsked() {
  DesktopKindState& kind = Layer().desktop_kind;
  X11Connection* x = X11Open();
  if (kind.manager_known || x == nullptr) return kind.manager_places_as_asked;
  kind.manager_known = true;
  kind.manager_places_as_asked = ManagerName(*x) != "Weston WM";
  return kind.manager_places_as_asked;
}
