// Where a window framed by a window manager may stand so that its whole
// frame, title bar included, is on the screen: the user must always be able
// to take hold of a dialog's title bar.
#pragma once

// The frame around a window's client area, in pixels on each side, as the
// manager gives it (_NET_FRAME_EXTENTS).
struct FrameExtents {
  long left = 0, right = 0, top = 0, bottom = 0;
};

struct ClientPlace {
  int x = 0, y = 0;
};

// `wanted` (the client area's top-left corner), moved the least so that the
// frame around a client of `width` by `height` lies on a screen of
// `screen_width` by `screen_height`; a frame larger than the screen keeps
// its top-left corner on it.
ClientPlace FitFrameOnScreen(ClientPlace wanted, int width, int height, const FrameExtents& frame,
                             int screen_width, int screen_height);
