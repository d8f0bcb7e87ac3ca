// The monitors and their work areas, as the monitor calls answer them: read
// from the server once (RandR's monitors, else the whole screen; the panels'
// struts, else the desktop's work area) and again only when the server says
// they changed, which the program's top-level windows then hear of
// (WM_DISPLAYCHANGE, WM_SETTINGCHANGE with SPI_SETWORKAREA).
#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include "platform/winapi.h"

struct X11Connection;

// An HMONITOR points at one of these. A monitor keeps its handle while it
// is there (told by its RandR name); a handle whose monitor went away
// answers nothing.
struct NativeMonitor {
  bool used = false;
  Atom name = None;  // None: the whole screen, when RandR tells of no monitor
  int index = -1;    // in ScreenAreaState::monitor_rects, or -1 when gone
};

inline constexpr int kMostMonitors = 16;

struct ScreenAreaAtoms {
  Atom workarea, client_list, current_desktop, strut_partial, strut;
};

struct ScreenAreaState {
  bool known = false;
  bool watching = false;
  int randr_event_base = -1;  // -1: no RandR monitors (before 1.5)
  // The screen's size in millimetres as the last screen change told it,
  // for Xlib's record of the screen (see ReadScreenChange).
  int told_mm_width = 0;
  int told_mm_height = 0;
  int count = 0;
  int primary = 0;
  int screen_width = 0;
  int screen_height = 0;
  RECT monitor_rects[kMostMonitors]{};
  RECT work_rects[kMostMonitors]{};
  NativeMonitor handles[kMostMonitors];
  NativeMonitor* handle_of[kMostMonitors]{};
  ScreenAreaAtoms atoms{};
};

// RandR's events as they come, taken through XCB: no converter of Xlib's
// knows them. One about the screen is made an XEvent of its type alone
// (true), handled in its turn by HandleScreenAreaEvent.
bool ReadScreenChange(X11Connection& x, const xcb_generic_event_t& wire, XEvent* event);
// A RandR event about the screen: handled (Xlib's record of the screen's
// size brought up to date, the areas read again); false for any other event.
bool HandleScreenAreaEvent(XEvent& event);
// A property of the root window changed. The one place that looks at the
// root's properties: each watched atom has its line here.
void HandleRootProperty(const XPropertyEvent& event);
// Where menus, boxes and dialogs are kept: the monitor's work area, the
// whole screen while no monitor is known.
RECT WorkAreaOf(HMONITOR monitor);
// The monitor of `owner` (nearest it), or the primary one without an owner.
HMONITOR OwnerMonitor(HWND owner);
