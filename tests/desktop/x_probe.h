// What the X server says about the desktop: windows, their places, states,
// shapes and pixels, the pointer's cursor and the resources a client holds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "desktop_session.h"

using XId = unsigned long;

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Pixels as 0x00RRGGBB, rows top-down.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

// Client windows titled `title` (WM_NAME), wherever they are in the tree.
std::vector<XId> FindWindowsTitled(DesktopSession& desktop, const char* title);
// The cat: the viewable window titled "Tazu" of 50 by 50 pixels times a scale
// of 1 to 4; 0 when there is none.
XId FindCatWindow(DesktopSession& desktop);
// Every such window, when several cats run on one desktop.
std::vector<XId> FindCatWindows(DesktopSession& desktop);
// Viewable "Tazu" windows other than the cat: the message boxes.
std::vector<XId> FindBoxWindows(DesktopSession& desktop);
// Viewable override-redirect windows: the pop-up menu.
std::vector<XId> FindPopupWindows(DesktopSession& desktop);

bool IsShown(DesktopSession& desktop, XId window);
bool Exists(DesktopSession& desktop, XId window);
// The window's own area in root coordinates.
ScreenRect WindowRect(DesktopSession& desktop, XId window);
int BorderWidth(DesktopSession& desktop, XId window);
// The child of the root that holds `window` (a manager's frame, or itself).
XId TopLevelOf(DesktopSession& desktop, XId window);
// The root's children, bottom to top.
std::vector<XId> StackingOrder(DesktopSession& desktop);
// The root window's id.
XId RootOf(DesktopSession& desktop);
// Names of the atoms in an ATOM-list property (_NET_WM_STATE...).
std::vector<std::string> AtomNames(DesktopSession& desktop, XId window, const char* property);
// A CARDINAL-list property (_NET_FRAME_EXTENTS...).
std::vector<long> Cardinals(DesktopSession& desktop, XId window, const char* property);
std::string TextProperty(DesktopSession& desktop, XId window, const char* property);
// The window that `window` is transient for (WM_TRANSIENT_FOR); 0 for none.
XId TransientFor(DesktopSession& desktop, XId window);
XId ScreenRoot(DesktopSession& desktop);

// The window's shape, bounding or input, in its own coordinates.
std::vector<ScreenRect> ShapeRectangles(DesktopSession& desktop, XId window, bool input);

// What the screen shows in `area`, and what the window itself holds.
Pixels GrabScreen(DesktopSession& desktop, ScreenRect area);
Pixels GrabWindow(DesktopSession& desktop, XId window);
// Holds every other client still, for a consistent look at several things.
void GrabServer(DesktopSession& desktop);
void UngrabServer(DesktopSession& desktop);

// A plain, managed window of our own, filled with `colour`, listening for
// button presses; mapped and waited for.
XId CreatePlainWindow(DesktopSession& desktop, ScreenRect area, uint32_t colour);
// A window of another program that keeps itself on top: override-redirect,
// or saying _NET_WM_STATE_ABOVE.
XId CreateTopmostWindow(DesktopSession& desktop, ScreenRect area, uint32_t colour,
                        bool override_redirect);
// A panel: a dock window over `area` that keeps `strut` for itself
// (_NET_WM_STRUT_PARTIAL's twelve values; the first four also go to
// _NET_WM_STRUT). Mapped and waited for.
XId CreatePanel(DesktopSession& desktop, ScreenRect area, const std::vector<long>& strut);
void DestroyPlainWindow(DesktopSession& desktop, XId window);
void RaiseWindow(DesktopSession& desktop, XId window);
// Whether the tests' client could grab the pointer now (let go at once):
// false while another client holds it.
bool CanGrabPointer(DesktopSession& desktop);
// Sent without waiting for the server: for a window moved again and again.
void MoveWindowTo(DesktopSession& desktop, XId window, int x, int y);
// The number of button presses `window` received since the last call.
int TakeButtonPresses(DesktopSession& desktop, XId window);
void FocusWindow(DesktopSession& desktop, XId window);
XId FocusedWindow(DesktopSession& desktop);
// Asks the window manager, as a pager would, to make `window` full screen
// or no longer, or maximized (_NET_WM_STATE), or to make it the active
// window (_NET_ACTIVE_WINDOW). None waits for the manager to do it.
void SetFullScreen(DesktopSession& desktop, XId window, bool full_screen);
void Maximize(DesktopSession& desktop, XId window);
void ActivateWindow(DesktopSession& desktop, XId window);
// The window the root names active (_NET_ACTIVE_WINDOW); 0 for none.
XId ActiveWindow(DesktopSession& desktop);
// Waits (5 s at most) until the manager has handled every request sent to
// it before: it answers a _NET_REQUEST_FRAME_EXTENTS in turn. False when it
// did not answer.
bool ManagerCaughtUp(DesktopSession& desktop);
// Waits (5 s at most) until the program that made `window` has read the
// events sent to that window before: it answers a _NET_WM_PING in turn (a
// wine window does; the tests' own windows do not). False when it did not.
bool ProgramCaughtUp(DesktopSession& desktop, XId window);

// A patterned desktop: the root's background (and the compositor's root
// picture) becomes RootPattern's colours.
void PaintRootPattern(DesktopSession& desktop);
uint32_t RootPattern(int x, int y);

// A wallpaper as a desktop's own tool sets it: a small patterned tile,
// written as a picture file, tiled over the root by hsetroot (which sets the
// root's background and _XROOTPMAP_ID, the compositor's root picture).
// False when hsetroot failed.
bool SetTiledWallpaper(DesktopSession& desktop);
// The wallpaper whole, read from the root's pixmap: what the desktop shows
// where no window stands, whoever draws the screen.
Pixels Wallpaper(DesktopSession& desktop);

// The window's depth in bits (24 for the screen's visual here, 32 for one
// with alpha).
int WindowDepth(DesktopSession& desktop, XId window);

// Whether the server has the extension of that name.
bool HasExtension(DesktopSession& desktop, const std::string& name);

// Windows mapped since the watch began, in order (children of the root).
void WatchMaps(DesktopSession& desktop);
std::vector<XId> TakeMappedWindows(DesktopSession& desktop);

// The current cursor's image serial and hot spot (XFixes).
struct CursorLook {
  unsigned long serial = 0;
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  std::vector<uint32_t> argb;
};
CursorLook CurrentCursor(DesktopSession& desktop);

// Resources held by the client that owns `window`, by type name
// ("PIXMAP", "GC", "WINDOW"...), from the X-Resource extension.
std::map<std::string, int> ClientResources(DesktopSession& desktop, XId window);

void Flush(DesktopSession& desktop);

// Moves the pointer through the tests' own connection, so that it works
// while the tests hold the server (xdotool, another client, would wait).
bool FakePointerMotion(DesktopSession& desktop, int x, int y);
// Presses or releases a button the same way.
bool FakeButton(DesktopSession& desktop, int button, bool press);
