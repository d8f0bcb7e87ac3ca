// One native window: everything the layer knows about it on the X side and
// the Win32 side, in one record. HWND is a pointer to it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/region_rectangles.h"
#include "platform/winapi.h"
#include "platform/x11/move_watch.h"
#include "platform/x11/shape_cache.h"
#include "platform/x11/style_hints.h"

struct WindowClassRecord;

// Layer-internal windows (message boxes, pop-up menus) draw themselves and
// keep their own state behind `internal`.
struct NativeWindow {
  Window xid = 0;
  const WindowClassRecord* window_class = nullptr;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND owner = nullptr;
  std::string title;
  void* internal = nullptr;

  // Where the program wants the window; the X side follows it.
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  bool override_redirect = false;
  WindowRole role = WindowRole::kNormal;
  // The visual it was made with: the screen's, or the one with alpha (see
  // compositing.h), whose pixels outside the window's region are clear.
  Visual* visual = nullptr;
  int depth = 0;
  bool alpha = false;

  bool mapped = false;             // the server says it is viewable
  int64_t map_asked_ms = -1;       // when last asked to show, until it does
  bool reparented = false;         // a window manager framed it
  bool managed = false;            // a window manager has it (found when mapped)
  MoveWatch moves;                 // what the program asked of the manager lately
  bool placement_checked = false;  // the position was verified after mapping
  bool obscured = false;           // something covers it (for top-most ones)
  bool destroying = false;

  // Painting: one invalid rectangle (the union of what needs painting).
  bool invalid = false;
  RECT invalid_rect{};
  // Everything invalid came from InvalidateRect with erasing off: what the
  // window shows stays as it is until the program paints over it.
  bool keeps_background = false;
  // Exposures the server reported before this request were already covered
  // by a full repaint that followed them.
  unsigned long painted_serial = 0;
  // Pixels drawn in memory: window-sized, reused by every such repaint.
  XImage* image = nullptr;
  // The server keeps no copy of what the window shows (see WatchStacking):
  // every pixel of it goes through `restore` too, a window-sized pixmap,
  // and what another window uncovers is put back from there, without a
  // paint, once the whole window has gone through it.
  bool restores_from_image = false;
  Pixmap restore = 0;
  int restore_width = 0;
  int restore_height = 0;
  bool restore_whole = false;
  GC gc = nullptr;  // graphics exposures off, for the pixels put from memory
  // Made through XCB, as a tick's requests go (x11_connection.h): the GC
  // of the copies from the server's pictures into the window.
  uint32_t copy_gc = 0;
  // With alpha, drawn from twins on the server (server_alpha.h): the
  // window's picture, and a mask of its region with what tells the
  // rectangles it was drawn from: the number of their rectangle list
  // (RegionShape's `list`), or a copy of them for a region of no list.
  Picture picture = 0;
  Pixmap alpha_mask = 0;
  Picture mask_picture = 0;
  uint32_t mask_gc = 0;  // made through XCB
  int mask_width = 0;
  int mask_height = 0;
  uint64_t mask_list = 0;
  std::vector<RegionRect> mask_shape;

  // The shape: the region the window owns, the shapes it took lately as the
  // server keeps them (see window_shape.h), and what the server has now.
  HRGN region = nullptr;
  ShapeCache shapes;
  unsigned long shape_copy = 0;              // the server's region of `region`; 0: none
  std::vector<XRectangle> shape_rectangles;  // sent for it when there is none
  bool bounding_due = false;                 // with alpha: shown by it after the next whole paint
  bool bounding_whole = true;                // the bounding shape is unset: all of the window shows
};

// The windows the layer made and has not destroyed, oldest first.
struct WindowList {
  std::vector<NativeWindow*> live;
  // Where the last window looked up was found: a tick looks up the same
  // window a dozen times. Checked against `live` on each use, so nothing
  // need forget it when the list changes.
  size_t last_found = 0;
  size_t last_xid_found = 0;
  // Some window may wait to be shown (map_asked_ms set since the retries
  // last found none): until one is asked to show, the loop looks at none.
  bool maps_awaited = false;
};

// Every live window, oldest first.
std::vector<NativeWindow*>& LiveWindows();
// The record if `window` is a live window, else nullptr.
NativeWindow* LiveWindow(HWND window);
NativeWindow* WindowOfXid(Window xid);

// Client coordinates are window coordinates: our windows have no frame.
inline bool IsTopmost(const NativeWindow& window) { return window.ex_style & WS_EX_TOPMOST; }
inline bool IsVisible(const NativeWindow& window) { return window.style & WS_VISIBLE; }
inline bool IsDisabled(const NativeWindow& window) { return window.style & WS_DISABLED; }
