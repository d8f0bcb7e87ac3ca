/*
 * Looks at and acts on a test desktop over the session's one Xlib connection: it finds windows by
 * title and size, reads their places, properties, shapes and pixels, makes windows of its own,
 * asks things of the window manager and fakes pointer input. An XSync after a change means that
 * the X server has handled it, not that the manager or the program has reacted; ManagerCaughtUp
 * and ProgramCaughtUp wait for that, each over a connection of its own. Events of the shared
 * connection stay queued until taken, so WatchMaps must come before TakeMappedWindows, and presses
 * are counted only for windows that selected them.
 */
#include "x_probe.h"

// The standard headers come first: Xlibint.h defines min and max as macros.
// clang-format off
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XResproto.h>
#include <X11/extensions/xtestproto.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>
#undef min
#undef max
// clang-format on

namespace {

Display* D(DesktopSession& desktop) { return desktop.display; }
Window Root(DesktopSession& desktop) { return DefaultRootWindow(desktop.display); }

// Direct children only, in stacking order with the bottom one first. A failed query gives an empty
// list.
std::vector<Window> Children(Display* display, Window window) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return list;
  list.assign(children, children + count);
  if (children != nullptr) XFree(children);
  return list;
}

// Visits parents before their children, and not the starting window itself. Each level is asked
// for separately, so a window that comes or goes during the walk may be missed or already gone
// when visited.
void VisitTree(Display* display, Window window, const std::function<void(Window)>& visit) {
  for (Window child : Children(display, window)) {
    visit(child);
    VisitTree(display, child, visit);
  }
}

std::string Title(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return {};
  std::string title = name;
  XFree(name);
  return title;
}

bool Attributes(Display* display, Window window, XWindowAttributes& attributes) {
  return XGetWindowAttributes(display, window, &attributes) != 0;
}

uint32_t ToRgb(XImage* image, int x, int y) {
  // Keeps the lower three bytes and drops the top one, which holds alpha in a 32-bit window:
  // 0xFF446688 becomes 0x446688. The visual's colour masks are not consulted, so its pixels must
  // be laid out as red, green, blue.
  return static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
}

// Takes over the image and destroys it, so callers must not use it afterwards; a null image gives
// empty Pixels. Rows follow each other without gaps: in an image 10 wide, the point (3, 2) is at 2
// * 10 + 3 = 23.
Pixels FromImage(XImage* image, int width, int height) {
  Pixels pixels;
  if (image == nullptr) return pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgb.resize(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pixels.rgb[static_cast<size_t>(y * width + x)] = ToRgb(image, x, y);
  }
  XDestroyImage(image);
  return pixels;
}

// `count` is in items of the property's own format, not in bytes. A missing property, or one of
// another type than `want_type`, gives no bytes and a count of 0.
std::vector<unsigned char> PropertyBytes(Display* display, Window window, const char* name,
                                         Atom want_type, unsigned long& count) {
  Atom type;
  int format;
  unsigned long left;
  unsigned char* data = nullptr;
  count = 0;
  Atom property = XInternAtom(display, name, False);
  // Long enough for a window's icons (_NET_WM_ICON).
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, want_type, &type, &format,
                         &count, &left, &data) != Success ||
      data == nullptr) {
    return {};
  }
  // Xlib hands out 32-bit items as longs, which take 8 bytes each on 64-bit Linux: four of them
  // are 32 bytes here, while four items of format 8 are 4 bytes.
  const size_t item = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
  std::vector<unsigned char> bytes(data, data + count * item);
  XFree(data);
  return bytes;
}

// Only for properties of format 32: the copy takes sizeof(long) bytes for each item, and only that
// format supplies them.
std::vector<long> Longs(Display* display, Window window, const char* name, Atom type) {
  unsigned long count = 0;
  std::vector<unsigned char> bytes = PropertyBytes(display, window, name, type, count);
  std::vector<long> values(count);
  if (count > 0) std::memcpy(values.data(), bytes.data(), count * sizeof(long));
  return values;
}

// The X-Resource extension's two queries, spoken directly: the clients with
// their resource bases, and one client's resource counts by type.
// GetReq expects the connection to be called dpy.
std::vector<xXResClient> QueryClients(Display* dpy, int major) {
  Display* display = dpy;
  std::vector<xXResClient> clients;
  // The lock is held from building the request until the last byte of its reply is read, so that
  // no other thread's traffic on this connection gets in between.
  LockDisplay(display);
  xXResQueryClientsReq* request;
  GetReq(XResQueryClients, request);
  // GetReq has put the extension's minor code where the major one belongs. The server hands out
  // major codes at run time, so the one asked for by the caller replaces it, and the minor code
  // goes into its own field.
  request->reqType = static_cast<CARD8>(major);
  request->XResReqType = X_XResQueryClients;
  xXResQueryClientsReply reply;
  // With 0 and xFalse, _XReply reads the fixed part of the reply and leaves the list behind it on
  // the connection. The loop must therefore read every record announced, or the leftover bytes
  // would be taken for the next reply.
  if (_XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse)) {
    clients.resize(reply.num_clients);
    for (xXResClient& client : clients) {
      _XRead(display, reinterpret_cast<char*>(&client), sz_xXResClient);
    }
  }
  UnlockDisplay(display);
  SyncHandle();
  return clients;
}

std::vector<xXResType> QueryResources(Display* dpy, int major, XID base) {
  Display* display = dpy;
  std::vector<xXResType> types;
  LockDisplay(display);
  xXResQueryClientResourcesReq* request;
  GetReq(XResQueryClientResources, request);
  request->reqType = static_cast<CARD8>(major);
  request->XResReqType = X_XResQueryClientResources;
  request->xid = static_cast<CARD32>(base);
  xXResQueryClientResourcesReply reply;
  if (_XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse)) {
    types.resize(reply.num_types);
    // As in QueryClients, all announced records have to be read before the connection is used
    // again.
    for (xXResType& type : types) _XRead(display, reinterpret_cast<char*>(&type), sz_xXResType);
  }
  UnlockDisplay(display);
  SyncHandle();
  return types;
}

// XTEST's fake input, spoken directly like the queries above: a pointer
// motion to an absolute root position, or a button, made at once.
void FakeInputRequest(Display* dpy, int major, int type, int detail, Window root, int x, int y) {
  Display* display = dpy;
  LockDisplay(display);
  xXTestFakeInputReq* request;
  GetReq(XTestFakeInput, request);
  // Clears what GetReq leaves unset, padding included, but spares the first 4 bytes: they hold the
  // request's length, which GetReq has already filled in.
  std::memset(reinterpret_cast<char*>(request) + 4, 0, sz_xXTestFakeInputReq - 4);
  request->reqType = static_cast<CARD8>(major);
  request->xtReqType = X_XTestFakeInput;
  request->type = static_cast<BYTE>(type);
  request->detail = static_cast<BYTE>(detail);  // a motion's 0: absolute
  request->time = CurrentTime;
  request->root = static_cast<CARD32>(root);
  request->rootX = static_cast<INT16>(x);
  request->rootY = static_cast<INT16>(y);
  // This request has no reply and may still sit in the output buffer here; the callers' XSync
  // sends it.
  UnlockDisplay(display);
  SyncHandle();
}

}  // namespace

// The cat's window is a square of 50 pixels times its scale, 1 to 4.
bool CatSized(const XWindowAttributes& a) {
  // Sides of 50, 100, 150 and 200 pass; 75 fails on the remainder and 250 on the upper bound.
  return a.width == a.height && a.width % 50 == 0 && a.width >= 50 && a.width <= 200;
}

// Searches the whole tree, since a manager that frames windows moves them below its frames. The
// title must match exactly, and unmapped windows are found too.
std::vector<XId> FindWindowsTitled(DesktopSession& desktop, const char* title) {
  std::vector<XId> found;
  VisitTree(D(desktop), Root(desktop), [&](Window window) {
    if (Title(D(desktop), window) == title) found.push_back(window);
  });
  return found;
}

// Cats and boxes carry the same title and are told apart by size alone: a viewable window of 100
// by 100 is a cat, one of 300 by 120 a box.
std::vector<XId> FindCatWindows(DesktopSession& desktop) {
  std::vector<XId> cats;
  for (XId window : FindWindowsTitled(desktop, "Tazu")) {
    XWindowAttributes a;
    if (!Attributes(D(desktop), window, a)) continue;
    // IsViewable also asks that all ancestors are mapped, so a cat inside a hidden frame does not
    // count.
    if (a.map_state == IsViewable && CatSized(a)) cats.push_back(window);
  }
  return cats;
}

// With several cats this is the first one the tree walk meets. 0 stands for none, as no window has
// that id.
XId FindCatWindow(DesktopSession& desktop) {
  const std::vector<XId> cats = FindCatWindows(desktop);
  return cats.empty() ? 0 : cats.front();
}

std::vector<XId> FindBoxWindows(DesktopSession& desktop) {
  std::vector<XId> boxes;
  for (XId window : FindWindowsTitled(desktop, "Tazu")) {
    XWindowAttributes a;
    if (!Attributes(D(desktop), window, a) || a.map_state != IsViewable) continue;
    // Size is the only mark, so a box of exactly 150 by 150, say, would be left out here and
    // listed as a cat.
    if (!CatSized(a)) boxes.push_back(window);
  }
  return boxes;
}

// Looking at the root's direct children is enough, because a manager does not frame
// override-redirect windows. Windows only one pixel wide or high are passed over.
std::vector<XId> FindPopupWindows(DesktopSession& desktop) {
  std::vector<XId> popups;
  for (Window window : Children(D(desktop), Root(desktop))) {
    XWindowAttributes a;
    if (Attributes(D(desktop), window, a) && a.map_state == IsViewable && a.override_redirect &&
        a.width > 1 && a.height > 1) {
      popups.push_back(window);
    }
  }
  return popups;
}

bool IsShown(DesktopSession& desktop, XId window) {
  XWindowAttributes a;
  return Attributes(D(desktop), window, a) && a.map_state == IsViewable;
}

// Unlike IsShown, true for an unmapped window as well.
bool Exists(DesktopSession& desktop, XId window) {
  XWindowAttributes a;
  return Attributes(D(desktop), window, a);
}

// The attributes give a position relative to the parent, which may be a frame, so the window's
// inner corner is translated to the root: a window at (0, 0) in a frame at (300, 200) gives (300,
// 200). The size leaves out the border.
ScreenRect WindowRect(DesktopSession& desktop, XId window) {
  XWindowAttributes a;
  if (!Attributes(D(desktop), window, a)) return {};
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(D(desktop), window, Root(desktop), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

// -1 tells a failed query from a window without a border.
int BorderWidth(DesktopSession& desktop, XId window) {
  XWindowAttributes a;
  return Attributes(D(desktop), window, a) ? a.border_width : -1;
}

// Climbs from parent to parent until the next one is the root: this gives the manager's frame for
// a framed window and the window itself for an unframed one. 0 means a query failed. Do not pass
// the root, which has no parent to climb to.
XId TopLevelOf(DesktopSession& desktop, XId window) {
  Window current = window;
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(D(desktop), current, &root, &parent, &children, &count) == 0) return 0;
    // The list of children is allocated even though only the parent is wanted.
    if (children != nullptr) XFree(children);
    if (parent == root) return current;
    current = parent;
  }
}

// Bottom window first. Under a manager that frames windows the list holds the frames, so look for
// TopLevelOf(window) in it and not for the window itself.
std::vector<XId> StackingOrder(DesktopSession& desktop) {
  std::vector<Window> children = Children(D(desktop), Root(desktop));
  return {children.begin(), children.end()};
}

std::vector<std::string> AtomNames(DesktopSession& desktop, XId window, const char* property) {
  std::vector<std::string> names;
  for (long atom : Longs(D(desktop), window, property, XA_ATOM)) {
    char* name = XGetAtomName(D(desktop), static_cast<Atom>(atom));
    // An atom the server cannot name is skipped, so the result may be shorter than the property.
    if (name == nullptr) continue;
    names.push_back(name);
    XFree(name);
  }
  return names;
}

std::vector<long> Cardinals(DesktopSession& desktop, XId window, const char* property) {
  return Longs(D(desktop), window, property, XA_CARDINAL);
}

XId TransientFor(DesktopSession& desktop, XId window) {
  Window owner = 0;
  return XGetTransientForHint(D(desktop), window, &owner) ? owner : 0;
}

XId ScreenRoot(DesktopSession& desktop) { return Root(desktop); }

// Accepts text of whatever type, STRING or UTF8_STRING alike, and returns its bytes undecoded.
// Zero bytes inside stay, as between the two parts of WM_CLASS.
std::string TextProperty(DesktopSession& desktop, XId window, const char* property) {
  unsigned long count = 0;
  std::vector<unsigned char> bytes =
      PropertyBytes(D(desktop), window, property, AnyPropertyType, count);
  return {bytes.begin(), bytes.end()};
}

// The rectangles are relative to the window. One that was not shaped gives a single rectangle
// covering it; an empty input shape, which lets clicks through, gives an empty list.
std::vector<ScreenRect> ShapeRectangles(DesktopSession& desktop, XId window, bool input) {
  int count = 0, ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(
      D(desktop), window, input ? ShapeInput : ShapeBounding, &count, &ordering);
  std::vector<ScreenRect> list;
  for (int i = 0; i < count; ++i) {
    list.push_back({rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height});
  }
  if (rectangles != nullptr) XFree(rectangles);
  return list;
}

// Reading from the root includes the windows shown above it. The area must lie wholly on the
// screen, or XGetImage fails.
Pixels GrabScreen(DesktopSession& desktop, ScreenRect area) {
  XImage* image =
      XGetImage(D(desktop), Root(desktop), area.x, area.y, static_cast<unsigned>(area.width),
                static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  return FromImage(image, area.width, area.height);
}

// The window must be viewable and lie wholly on the screen. Where another window covers it, its
// own pixels can be relied on only if a compositor or backing store keeps them.
Pixels GrabWindow(DesktopSession& desktop, XId window) {
  XWindowAttributes a;
  if (!Attributes(D(desktop), window, a)) return {};
  XImage* image = XGetImage(D(desktop), window, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  return FromImage(image, a.width, a.height);
}

// Until UngrabServer the server handles no other connection's requests, so the program and the
// manager stand still. Waiting for either of them in between cannot succeed.
void GrabServer(DesktopSession& desktop) {
  XGrabServer(D(desktop));
  XSync(D(desktop), False);
}

void UngrabServer(DesktopSession& desktop) {
  XUngrabServer(D(desktop));
  // Without this the release could stay in the output buffer and leave every other client frozen.
  XSync(D(desktop), False);
}

XId CreatePlainWindow(DesktopSession& desktop, ScreenRect area, uint32_t colour) {
  Display* display = D(desktop);
  Window window =
      XCreateSimpleWindow(display, Root(desktop), area.x, area.y, static_cast<unsigned>(area.width),
                          static_cast<unsigned>(area.height), 0, 0, colour);
  XSizeHints hints{};
  // Says that the user chose the place and size, which managers commonly respect. The hints must
  // be set before the window is mapped, as the manager reads them when it handles the map request.
  hints.flags = USPosition | USSize;
  hints.x = area.x;
  hints.y = area.y;
  hints.width = area.width;
  hints.height = area.height;
  XSetWMNormalHints(display, window, &hints);
  XStoreName(display, window, "plain window");
  // The presses selected here are the ones TakeButtonPresses counts.
  XSelectInput(display, window, ButtonPressMask | StructureNotifyMask);
  XMapWindow(display, window);
  XSync(display, False);
  // XSync covers the server only; a manager maps the window in its own time. The id is returned
  // even if the window has not shown after 5 seconds.
  WaitUntil([&] { return IsShown(desktop, window); }, 5s);
  return window;
}

// There are two ways to the top: an override-redirect window passes the manager by and is simply
// mapped above the others, while a managed one asks the manager to keep it above.
XId CreateTopmostWindow(DesktopSession& desktop, ScreenRect area, uint32_t colour,
                        bool override_redirect) {
  Display* display = D(desktop);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = colour;
  attributes.override_redirect = override_redirect ? True : False;
  Window window =
      XCreateWindow(display, Root(desktop), area.x, area.y, static_cast<unsigned>(area.width),
                    static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  // A window may set this property itself only before it is mapped; afterwards the manager has to
  // be asked, as SetFullScreen does. For an override-redirect window the item count is 0, which
  // leaves the property present but empty.
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&above),
                  override_redirect ? 0 : 1);
  XMapRaised(display, window);
  XSync(display, False);
  WaitUntil([&] { return IsShown(desktop, window); }, 5s);
  return window;
}

// `strut` holds left, right, top and bottom, then a start and an end for each edge in that order.
// A bar 30 high along the top of a screen 1280 wide is 0, 0, 30, 0, then 0, 0, 0, 0, then 0, 1279,
// then 0, 0.
XId CreatePanel(DesktopSession& desktop, ScreenRect area, const std::vector<long>& strut) {
  Display* display = D(desktop);
  Window window =
      XCreateSimpleWindow(display, Root(desktop), area.x, area.y, static_cast<unsigned>(area.width),
                          static_cast<unsigned>(area.height), 0, 0, 0x404040);
  Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut.data()),
                  static_cast<int>(strut.size()));
  // The older property is the first four numbers of the newer one. Four are read whatever the
  // vector's size, so it must hold at least that many.
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(strut.data()), 4);
  // Placed by the program, as a panel is: the manager keeps it there.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition;
  hints.x = area.x;
  hints.y = area.y;
  XSetWMNormalHints(display, window, &hints);
  XMapWindow(display, window);
  XSync(display, False);
  WaitUntil([&] { return IsShown(desktop, window); }, 5s);
  return window;
}

XId RootOf(DesktopSession& desktop) { return Root(desktop); }

void DestroyPlainWindow(DesktopSession& desktop, XId window) {
  XDestroyWindow(D(desktop), window);
  XSync(D(desktop), False);
}

// Sent but not awaited: a manager gets the move as a request and may carry it out later, or refuse
// it. Wait for WindowRect to change before relying on the new place.
void MoveWindowTo(DesktopSession& desktop, XId window, int x, int y) {
  XMoveWindow(D(desktop), window, x, y);
  XFlush(D(desktop));
}

// Tries a real grab and gives it up at once. It fails while another client holds the pointer, as
// an open menu usually does; the release then does nothing, since it ends only this connection's
// own grab.
bool CanGrabPointer(DesktopSession& desktop) {
  const int result = XGrabPointer(D(desktop), Root(desktop), False, ButtonPressMask, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime);
  XUngrabPointer(D(desktop), CurrentTime);
  XSync(D(desktop), False);
  return result == GrabSuccess;
}

void RaiseWindow(DesktopSession& desktop, XId window) {
  XRaiseWindow(D(desktop), window);
  XSync(D(desktop), False);
}

// The XSync first brings in presses the server has already handled. Counting removes them from the
// queue, so the next call starts from zero. The window must have selected ButtonPressMask on this
// connection, as CreatePlainWindow does.
int TakeButtonPresses(DesktopSession& desktop, XId window) {
  XSync(D(desktop), False);
  int presses = 0;
  XEvent event;
  while (XCheckWindowEvent(D(desktop), window, ButtonPressMask, &event)) ++presses;
  return presses;
}

// Sets the focus directly, without asking the manager. The window must be viewable, or the server
// answers with an error.
void FocusWindow(DesktopSession& desktop, XId window) {
  XSetInputFocus(D(desktop), window, RevertToPointerRoot, CurrentTime);
  XSync(D(desktop), False);
}

// The answer need not be a window: it can also be None (0) or PointerRoot (1).
XId FocusedWindow(DesktopSession& desktop) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(D(desktop), &focus, &revert);
  return focus;
}

namespace {

// Client messages to the root with both substructure masks are how the window manager conventions
// let clients ask for things. `data` may hold at most five values; unused slots stay 0. On return
// the message has been delivered, not necessarily acted on.
void SendToManager(DesktopSession& desktop, XId window, const char* message,
                   std::initializer_list<long> data) {
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(D(desktop), message, False);
  request.xclient.format = 32;
  int slot = 0;
  for (long value : data) request.xclient.data.l[slot++] = value;
  XSendEvent(D(desktop), Root(desktop), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  XSync(D(desktop), False);
}

}  // namespace

void SetFullScreen(DesktopSession& desktop, XId window, bool full_screen) {
  const long state = static_cast<long>(XInternAtom(D(desktop), "_NET_WM_STATE_FULLSCREEN", False));
  // 1 adds the state and 0 removes it; the third value would name a second state. The closing 2
  // marks the request as a direct user action, as from a pager.
  SendToManager(desktop, window, "_NET_WM_STATE", {full_screen ? 1 : 0, state, 0, 2});
}

void Maximize(DesktopSession& desktop, XId window) {
  const long horizontal =
      static_cast<long>(XInternAtom(D(desktop), "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  const long vertical =
      static_cast<long>(XInternAtom(D(desktop), "_NET_WM_STATE_MAXIMIZED_VERT", False));
  // Both directions go in one message, so the manager gets them as a single change.
  SendToManager(desktop, window, "_NET_WM_STATE", {1, horizontal, vertical, 2});
}

void ActivateWindow(DesktopSession& desktop, XId window) {
  // The values are the source (2, a pager), the time and the asker's own active window, here none.
  // Managers that guard against focus stealing commonly grant requests from a pager.
  SendToManager(desktop, window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

// What the manager has announced, which can differ from the server's input focus that
// FocusedWindow reads.
XId ActiveWindow(DesktopSession& desktop) {
  const std::vector<long> active =
      Longs(D(desktop), Root(desktop), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : static_cast<XId>(active[0]);
}

namespace {

// A connection of its own for one answer awaited, so that the events it
// selects never reach the tests' own connection; the answer is an event
// `answered` recognises, within `timeout`.
template <class Ask, class Answered>
bool AwaitAnswer(DesktopSession& desktop, Ask&& ask, Answered&& answered,
                 std::chrono::milliseconds timeout) {
  XSync(D(desktop), False);  // what the tests' connection sent comes first
  Display* display = XOpenDisplay(desktop.display_name.c_str());
  if (display == nullptr) return false;
  ask(display);
  XSync(display, False);
  const bool seen = WaitUntil(
      [&] {
        // Takes in everything that has arrived before giving up this round. Events that are not
        // the answer are dropped, which does no harm on a connection made for this one question.
        while (XPending(display) > 0) {
          XEvent event;
          XNextEvent(display, &event);
          if (answered(display, event)) return true;
        }
        return false;
      },
      timeout);
  // Closing the connection also destroys the windows made on it, such as the probe of
  // ManagerCaughtUp.
  XCloseDisplay(display);
  return seen;
}

}  // namespace

// Asks the manager to put _NET_FRAME_EXTENTS on a window that is not mapped and waits for that
// property to appear. A manager that takes its events in order has by then handled what the tests
// sent before. False after 5 seconds, also under a manager that does not answer this request.
bool ManagerCaughtUp(DesktopSession& desktop) {
  Window probe = 0;
  Atom extents = 0;
  const auto ask = [&](Display* display) {
    probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Must come before the request, or the answer could arrive unnoticed.
    XSelectInput(display, probe, PropertyChangeMask);
    extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
  };
  const auto answered = [&](Display*, const XEvent& event) {
    return event.type == PropertyNotify && event.xproperty.window == probe &&
           event.xproperty.atom == extents;
  };
  return AwaitAnswer(desktop, ask, answered, 5s);
}

// Pings the window's program: one that supports _NET_WM_PING sends the message back to the root.
// If it takes its events in order, it has then handled what reached it earlier. A program that
// does not answer pings gives false after 5 seconds.
bool ProgramCaughtUp(DesktopSession& desktop, XId window) {
  Atom protocols = 0, ping = 0;
  const long stamp = 1;  // any: the answer is told apart by the window it names
  const auto ask = [&](Display* display) {
    // The answer is sent to the root with the substructure masks. Several clients may select
    // SubstructureNotifyMask there, while the redirect mask belongs to the manager alone.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = protocols;
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(ping);
    request.xclient.data.l[1] = stamp;
    request.xclient.data.l[2] = static_cast<long>(window);
    // With an empty mask the event goes to the client that created the window, whatever events it
    // has selected.
    XSendEvent(display, window, False, NoEventMask, &request);
  };
  const auto answered = [&](Display* display, const XEvent& event) {
    // In the answer the window field names the root, while data.l[2] still holds the pinged
    // window; that slot tells this answer from one to another window's ping.
    return event.type == ClientMessage && event.xclient.window == DefaultRootWindow(display) &&
           event.xclient.message_type == protocols &&
           event.xclient.data.l[0] == static_cast<long>(ping) &&
           event.xclient.data.l[2] == static_cast<long>(window);
  };
  return AwaitAnswer(desktop, ask, answered, 5s);
}

// The colour depends on the place alone, so the one expected at a point can be worked out again.
// At (10, 20) red is 16 + 70 = 86, green 16 + 100 = 116, and 10 / 8 + 20 / 8 = 3 is odd, so blue
// is 200: 0x5674C8.
uint32_t RootPattern(int x, int y) {
  const uint32_t red = 16 + static_cast<uint32_t>(x * 7 % 200);
  const uint32_t green = 16 + static_cast<uint32_t>(y * 5 % 200);
  const uint32_t blue = static_cast<uint32_t>((x / 8 + y / 8) % 2 ? 200 : 40);
  return red << 16 | green << 8 | blue;
}

// The compositor paints the root from _XROOTPMAP_ID, so both are set.
void PaintRootPattern(DesktopSession& desktop) {
  Display* display = D(desktop);
  const int screen = DefaultScreen(display);
  Pixmap pixmap = XCreatePixmap(display, Root(desktop), kScreenWidth, kScreenHeight,
                                static_cast<unsigned>(DefaultDepth(display, screen)));
  // Fetched only to get an image of the right depth and layout: a new pixmap's content is
  // undefined, and the loop overwrites every pixel.
  XImage* image = XGetImage(display, pixmap, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) XPutPixel(image, x, y, RootPattern(x, y));
  }
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
  XFreeGC(display, gc);
  XDestroyImage(image);
  XSetWindowBackgroundPixmap(display, Root(desktop), pixmap);
  Atom root_pixmap = XInternAtom(display, "_XROOTPMAP_ID", False);
  // The property holds only the pixmap's id, so the pixmap is not freed here: others still read
  // the picture through it.
  XChangeProperty(display, Root(desktop), root_pixmap, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pixmap), 1);
  // Setting the background paints nothing by itself; clearing makes it visible.
  XClearWindow(display, Root(desktop));
  XSync(display, False);
}

// A 16-by-16 tile of colours that change along both axes (so a picture
// shifted or left behind shows), none of them a cat's, as a binary PPM.
bool SetTiledWallpaper(DesktopSession& desktop) {
  const std::string path = desktop.log_directory + "/pattern.ppm";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::fputs("P6\n16 16\n255\n", file);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The largest value is 16 + 15 * 13 = 211, which fits the byte.
      const unsigned char pixel[3] = {static_cast<unsigned char>(16 + x * 13),
                                      static_cast<unsigned char>(16 + y * 13),
                                      static_cast<unsigned char>((x + y) % 2 ? 200 : 40)};
      std::fwrite(pixel, 1, 3, file);
    }
  }
  // Closing writes out what is still buffered, so hsetroot finds the whole picture.
  std::fclose(file);
  return RunCommand({"hsetroot", "-tile", path}, {desktop.DisplayVariable()}) == 0;
}

// Reads the wallpaper's pixmap itself, so windows in front of it do not matter, unlike in
// GrabScreen. The pixmap must be at least as large as the screen, or XGetImage fails.
Pixels Wallpaper(DesktopSession& desktop) {
  unsigned long count = 0;
  std::vector<unsigned char> bytes =
      PropertyBytes(D(desktop), Root(desktop), "_XROOTPMAP_ID", XA_PIXMAP, count);
  if (count != 1) return {};
  Pixmap pixmap = 0;
  // The single item came as a long, the size of a Pixmap, so it can be copied whole.
  std::memcpy(&pixmap, bytes.data(), sizeof pixmap);
  XImage* image =
      XGetImage(D(desktop), pixmap, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
  return FromImage(image, kScreenWidth, kScreenHeight);
}

int WindowDepth(DesktopSession& desktop, XId window) {
  XWindowAttributes a;
  return Attributes(D(desktop), window, a) ? a.depth : 0;
}

void WatchMaps(DesktopSession& desktop) {
  // Replaces the events this connection had selected on the root. Windows mapped earlier are not
  // reported.
  XSelectInput(D(desktop), Root(desktop), SubstructureNotifyMask);
  XSync(D(desktop), False);
}

// Empties the queue of map notices, so each call returns only what was mapped since the last.
// These are children of the root, hence frames where the manager makes them, and one may have been
// hidden again since.
std::vector<XId> TakeMappedWindows(DesktopSession& desktop) {
  XSync(D(desktop), False);
  std::vector<XId> mapped;
  XEvent event;
  while (XCheckTypedWindowEvent(D(desktop), Root(desktop), MapNotify, &event)) {
    mapped.push_back(event.xmap.window);
  }
  return mapped;
}

CursorLook CurrentCursor(DesktopSession& desktop) {
  CursorLook look;
  XFixesCursorImage* image = XFixesGetCursorImage(D(desktop));
  if (image == nullptr) return look;
  look.serial = image->cursor_serial;
  look.width = image->width;
  look.height = image->height;
  look.hot_x = image->xhot;
  look.hot_y = image->yhot;
  for (int i = 0; i < image->width * image->height; ++i) {
    // XFixes gives each pixel as a long of which only 32 bits count, so they are converted one by
    // one and not copied as a block.
    look.argb.push_back(static_cast<uint32_t>(image->pixels[i]));
  }
  XFree(image);
  return look;
}

// Counts, by type, the server resources held by the client that owns the window, such as pixmaps;
// a leak shows as a count that keeps growing. Empty without the X-Resource extension or when no
// client matches.
std::map<std::string, int> ClientResources(DesktopSession& desktop, XId window) {
  std::map<std::string, int> counts;
  int major = 0, event = 0, error = 0;
  if (!XQueryExtension(D(desktop), "X-Resource", &major, &event, &error)) return counts;
  for (const xXResClient& client : QueryClients(D(desktop), major)) {
    // A client's ids share their upper bits, and the mask covers the part it numbers itself. With
    // mask 0x1FFFFF, window 0x2000005 gives base 0x2000000.
    if ((window & ~static_cast<XId>(client.resource_mask)) != client.resource_base) continue;
    for (const xXResType& type : QueryResources(D(desktop), major, client.resource_base)) {
      char* name = XGetAtomName(D(desktop), type.resource_type);
      counts[name != nullptr ? name : "?"] = static_cast<int>(type.count);
      if (name != nullptr) XFree(name);
    }
  }
  return counts;
}

bool HasExtension(DesktopSession& desktop, const std::string& name) {
  int major = 0, event = 0, error = 0;
  return XQueryExtension(D(desktop), name.c_str(), &major, &event, &error) != 0;
}

// Does more than send: XSync waits until the server has handled everything, and False keeps the
// queued events.
void Flush(DesktopSession& desktop) { XSync(D(desktop), False); }

// False means only that the server lacks XTEST; whether the pointer reached the place is not
// checked.
bool FakePointerMotion(DesktopSession& desktop, int x, int y) {
  int major = 0, event = 0, error = 0;
  if (!XQueryExtension(D(desktop), "XTEST", &major, &event, &error)) return false;
  FakeInputRequest(D(desktop), major, MotionNotify, 0, Root(desktop), x, y);
  XSync(D(desktop), False);
  return true;
}

bool FakeButton(DesktopSession& desktop, int button, bool press) {
  int major = 0, event = 0, error = 0;
  if (!XQueryExtension(D(desktop), "XTEST", &major, &event, &error)) return false;
  // The button acts where the pointer is, so move it first; the coordinates count only for
  // motions. A press stays down until a second call releases it.
  FakeInputRequest(D(desktop), major, press ? ButtonPress : ButtonRelease, button, None, 0, 0);
  XSync(D(desktop), False);
  return true;
}
