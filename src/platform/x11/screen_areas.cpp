// GetWindowRect and the monitor calls, answered from what the server last
// said about its monitors and panels.
#include "platform/x11/screen_areas.h"

#include <X11/Xatom.h>
#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <span>
#include <vector>

#include "platform/x11/extension_requests.h"
#include "platform/x11/native_window.h"
#include "platform/x11/work_area.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

ScreenAreaState& Areas() { return Layer().screen_areas; }

// Up to `most` 32-bit values of a CARDINAL or WINDOW list (as longs).
std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type, long most) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, property, 0, most, False, type, &actual, &format, &count,
                         &left, &data) == Success &&
      data != nullptr && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

void InternAreaAtoms(Display* display, ScreenAreaAtoms& atoms) {
  const char* names[] = {"_NET_WORKAREA", "_NET_CLIENT_LIST", "_NET_CURRENT_DESKTOP",
                         "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"};
  Atom got[std::size(names)];
  XInternAtoms(display, const_cast<char**>(names), static_cast<int>(std::size(names)), False, got);
  atoms = {got[0], got[1], got[2], got[3], got[4]};
}

// RandR 1.5 or later (the version the server takes requests of is the one
// asked for here).
bool TellsOfMonitors(X11Connection& x) {
  if (!ServerHas(x, kRandrExtension)) return false;
  xcb_randr_query_version_request_t ask{};
  ask.major_version = 1;
  ask.minor_version = 5;
  const WireReply reply =
      WaitForReply(x, AskExtension(x, kRandrExtension, XCB_RANDR_QUERY_VERSION, RequestHead(ask)));
  ExtensionVersion version;
  return ReadVersionReply(reply.bytes, version) && AtLeast(version, 1, 5);
}

void SelectScreenEvents(X11Connection& x) {
  xcb_randr_select_input_request_t select{};
  select.window = static_cast<xcb_window_t>(x.root);
  select.enable = XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                  XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE;
  SendExtension(x, kRandrExtension, XCB_RANDR_SELECT_INPUT, RequestHead(select));
}

// RandR 1.5 tells of monitors; the server is then asked to report changes
// of its screen, outputs and monitors.
void StartWatching(X11Connection& x, ScreenAreaState& areas) {
  areas.watching = true;
  InternAreaAtoms(x.display, areas.atoms);
  if (TellsOfMonitors(x)) {
    areas.randr_event_base = FirstEvent(x, kRandrExtension);
    SelectScreenEvents(x);
  }
  SelectRootEvents(x, PropertyChangeMask);
}

struct MonitorList {
  int count = 0;
  int primary = 0;
  RECT rects[kMostMonitors]{};
  Atom names[kMostMonitors]{};
};

// RandR's monitors, up to kMostMonitors of them; none without RandR 1.5.
int AskMonitors(X11Connection& x, const ScreenAreaState& areas, MonitorInfo* monitors) {
  if (areas.randr_event_base < 0) return 0;
  xcb_randr_get_monitors_request_t ask{};
  ask.window = static_cast<xcb_window_t>(x.root);
  const WireReply reply =
      WaitForReply(x, AskExtension(x, kRandrExtension, XCB_RANDR_GET_MONITORS, RequestHead(ask)));
  return std::max(0, ReadMonitors(reply.bytes, {monitors, kMostMonitors}));
}

// Monitors are cut to the screen: one set by hand keeps its place when the
// screen shrinks, and may then lie partly or wholly off it.
MonitorList ListMonitors(X11Connection& x, const ScreenAreaState& areas) {
  MonitorList list;
  const RECT screen{0, 0, areas.screen_width, areas.screen_height};
  MonitorInfo monitors[kMostMonitors];
  const int count = AskMonitors(x, areas, monitors);
  for (const MonitorInfo& info : std::span(monitors, static_cast<size_t>(count))) {
    const RECT rect =
        CutToScreen({info.x, info.y, info.x + info.width, info.y + info.height}, screen);
    if (rect.right <= rect.left || rect.bottom <= rect.top) continue;
    if (info.primary) list.primary = list.count;
    list.names[list.count] = info.name;
    list.rects[list.count++] = rect;
  }
  if (list.count == 0) {
    list.count = 1;
    list.rects[0] = screen;
  }
  return list;
}

// The struts of the windows the manager lists (the panels among them).
std::vector<PanelStrut> ReadStruts(X11Connection& x, const ScreenAreaAtoms& atoms) {
  std::vector<PanelStrut> struts;
  for (long client : ReadLongs(x.display, x.root, atoms.client_list, XA_WINDOW, 4096)) {
    const auto window = static_cast<Window>(client);
    std::vector<long> values = ReadLongs(x.display, window, atoms.strut_partial, XA_CARDINAL, 12);
    if (values.size() != 12) values = ReadLongs(x.display, window, atoms.strut, XA_CARDINAL, 4);
    PanelStrut strut{};
    if (StrutFromValues(values.data(), static_cast<int>(values.size()), strut)) {
      struts.push_back(strut);
    }
  }
  return struts;
}

// The current desktop's rectangle of _NET_WORKAREA; false without one.
bool ReadDesktopWorkArea(X11Connection& x, const ScreenAreaAtoms& atoms, RECT& work) {
  const std::vector<long> desktop =
      ReadLongs(x.display, x.root, atoms.current_desktop, XA_CARDINAL, 1);
  const size_t index = desktop.empty() ? 0 : static_cast<size_t>(desktop[0]);
  const std::vector<long> all = ReadLongs(x.display, x.root, atoms.workarea, XA_CARDINAL, 4096);
  if (all.size() < 4 * (index + 1)) return false;
  const long* r = all.data() + 4 * index;
  work = {static_cast<LONG>(r[0]), static_cast<LONG>(r[1]), static_cast<LONG>(r[0] + r[2]),
          static_cast<LONG>(r[1] + r[3])};
  return true;
}

// Struts, when a panel has them, are taken per monitor; otherwise the
// desktop's one work area is cut to each monitor.
void ReadWorkAreas(X11Connection& x, ScreenAreaState& areas) {
  const std::vector<PanelStrut> struts = ReadStruts(x, areas.atoms);
  RECT desktop{};
  const bool has_desktop = struts.empty() && ReadDesktopWorkArea(x, areas.atoms, desktop);
  for (int i = 0; i < areas.count; ++i) {
    const RECT& monitor = areas.monitor_rects[i];
    RECT& work = areas.work_rects[i];
    if (!struts.empty()) {
      work = SubtractStruts(monitor, areas.screen_width, areas.screen_height, struts.data(),
                            static_cast<int>(struts.size()));
    } else {
      work = has_desktop ? IntersectWorkArea(monitor, desktop) : monitor;
    }
  }
}

// A monitor keeps the handle of its name; a new one takes a handle never
// used, else one whose monitor is gone (none of those found by name).
NativeMonitor* FreeHandle(ScreenAreaState& areas) {
  for (NativeMonitor& handle : areas.handles) {
    if (!handle.used) return &handle;
  }
  for (NativeMonitor& handle : areas.handles) {
    if (handle.index < 0) return &handle;
  }
  return nullptr;
}

void TakeMonitors(ScreenAreaState& areas, const MonitorList& list) {
  for (NativeMonitor& handle : areas.handles) handle.index = -1;
  areas.count = list.count;
  areas.primary = list.primary;
  for (int i = 0; i < list.count; ++i) {
    areas.monitor_rects[i] = list.rects[i];
    areas.handle_of[i] = nullptr;
    for (NativeMonitor& handle : areas.handles) {
      if (handle.used && handle.name == list.names[i]) areas.handle_of[i] = &handle;
    }
    if (areas.handle_of[i] != nullptr) areas.handle_of[i]->index = i;
  }
  for (int i = 0; i < list.count; ++i) {
    if (areas.handle_of[i] != nullptr) continue;
    areas.handle_of[i] = FreeHandle(areas);
    if (areas.handle_of[i] != nullptr) *areas.handle_of[i] = {true, list.names[i], i};
  }
}

bool SameRects(const RECT* a, const RECT* b, int count) {
  return std::equal(a, a + count, b, [](const RECT& p, const RECT& q) {
    return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
  });
}

// Every top-level window of the program's own hears of the change.
void TellWindows(UINT message, WPARAM wparam, LPARAM lparam) {
  for (NativeWindow* window : LiveWindows()) {
    if (window->internal == nullptr && (window->style & WS_CHILD) == 0 && !window->destroying) {
      PostMessageA(window, message, wparam, lparam);
    }
  }
}

// Reads everything again; tells the windows what changed.
void ReadAreas(X11Connection& x, ScreenAreaState& areas) {
  const ScreenAreaState before = areas;
  areas.known = true;
  areas.screen_width = DisplayWidth(x.display, x.screen);
  areas.screen_height = DisplayHeight(x.display, x.screen);
  TakeMonitors(areas, ListMonitors(x, areas));
  ReadWorkAreas(x, areas);
  if (!before.known) return;
  const bool display_changed = before.count != areas.count || before.primary != areas.primary ||
                               before.screen_width != areas.screen_width ||
                               before.screen_height != areas.screen_height ||
                               !SameRects(before.monitor_rects, areas.monitor_rects, areas.count);
  if (display_changed) {
    TellWindows(
        WM_DISPLAYCHANGE, static_cast<WPARAM>(x.depth),
        MAKELPARAM(static_cast<WORD>(areas.screen_width), static_cast<WORD>(areas.screen_height)));
  } else if (!SameRects(before.work_rects, areas.work_rects, areas.count)) {
    TellWindows(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  }
}

// The areas as last read; read now when they never were.
ScreenAreaState* KnownAreas() {
  X11Connection* x = X11Open();
  if (x == nullptr) return nullptr;
  ScreenAreaState& areas = Areas();
  if (!areas.watching) StartWatching(*x, areas);
  if (!areas.known) ReadAreas(*x, areas);
  return &areas;
}

// Xlib's record of the screen (DisplayWidth and the like) follows the
// screen's size: the root's, asked, and the millimetres the change told,
// lying the way the pixels lie (a rotation turns one and not the other).
void KeepScreenSize(X11Connection& x, const ScreenAreaState& areas) {
  xcb_get_geometry_reply_t* root = xcb_get_geometry_reply(
      x.xcb, xcb_get_geometry(x.xcb, static_cast<xcb_drawable_t>(x.root)), nullptr);
  if (root == nullptr) return;
  Screen& screen = *ScreenOfDisplay(x.display, x.screen);
  screen.width = root->width;
  screen.height = root->height;
  if (areas.told_mm_width > 0 && areas.told_mm_height > 0) {
    const bool across =
        (root->width > root->height) == (areas.told_mm_width > areas.told_mm_height);
    screen.mwidth = across ? areas.told_mm_width : areas.told_mm_height;
    screen.mheight = across ? areas.told_mm_height : areas.told_mm_width;
  }
  std::free(root);
}

HMONITOR HandleAt(const ScreenAreaState& areas, int index) {
  return index < 0 ? nullptr : areas.handle_of[index];
}

void WorkAreaChanged() {
  ScreenAreaState& areas = Areas();
  X11Connection* x = X11IfOpen();
  if (x != nullptr && areas.known) ReadAreas(*x, areas);
}

}  // namespace

bool ReadScreenChange(X11Connection& x, const xcb_generic_event_t& wire, XEvent* event) {
  ScreenAreaState& areas = Areas();
  if (areas.randr_event_base < 0) return false;
  const int kind = (wire.response_type & 0x7F) - areas.randr_event_base;
  if (kind != kRandrScreenChangeNotify && kind != kRandrNotify) return false;
  if (kind == kRandrScreenChangeNotify) {
    const WireBytes bytes(reinterpret_cast<const uint8_t*>(&wire), sizeof wire);
    ReadScreenChangeMillimetres(bytes, areas.told_mm_width, areas.told_mm_height);
  }
  *event = XEvent{};
  event->xany.type = wire.response_type & 0x7F;
  event->xany.send_event = (wire.response_type & 0x80) != 0;
  event->xany.display = x.display;
  event->xany.window = x.root;
  return true;
}

bool HandleScreenAreaEvent(XEvent& event) {
  ScreenAreaState& areas = Areas();
  X11Connection* x = X11IfOpen();
  if (x == nullptr || areas.randr_event_base < 0) return false;
  const int kind = event.type - areas.randr_event_base;
  if (kind != kRandrScreenChangeNotify && kind != kRandrNotify) return false;
  if (kind == kRandrScreenChangeNotify) KeepScreenSize(*x, areas);
  if (areas.known) ReadAreas(*x, areas);
  return true;
}

void HandleRootProperty(const XPropertyEvent& event) {
  if (event.atom == Areas().atoms.workarea) WorkAreaChanged();
}

// Our windows have no parts of their own outside the client area (a
// manager's frame is the manager's): the window's rectangle is the place
// the program gave it.
BOOL GetWindowRect(HWND handle, RECT* rect) {
  const NativeWindow* window = LiveWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = {window->x, window->y, window->x + window->width, window->y + window->height};
  return TRUE;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  const ScreenAreaState* areas = KnownAreas();
  if (areas == nullptr) return nullptr;
  return HandleAt(*areas,
                  MonitorIndexAt(areas->monitor_rects, areas->count, point, flags, areas->primary));
}

HMONITOR MonitorFromWindow(HWND handle, DWORD flags) {
  const ScreenAreaState* areas = KnownAreas();
  RECT rect;
  if (areas == nullptr || !GetWindowRect(handle, &rect)) return nullptr;
  return HandleAt(*areas,
                  MonitorIndexOf(areas->monitor_rects, areas->count, rect, flags, areas->primary));
}

HMONITOR OwnerMonitor(HWND owner) {
  if (owner != nullptr) return MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
  return MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

RECT WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info)) return info.rcWork;
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return {0, 0, 0, 0};
  return {0, 0, DisplayWidth(x->display, x->screen), DisplayHeight(x->display, x->screen)};
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
  const ScreenAreaState* areas = KnownAreas();
  if (areas == nullptr || monitor == nullptr || info == nullptr || monitor->index < 0) return FALSE;
  const int index = monitor->index;
  info->rcMonitor = areas->monitor_rects[index];
  info->rcWork = areas->work_rects[index];
  info->dwFlags = index == areas->primary ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
