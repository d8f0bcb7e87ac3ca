// The server's twins of our bitmaps (platform/gdi/server_surfaces.h):
// pixmaps of the screen's depth, or of depth 1 for 1-bit bitmaps, and the
// drawing state every copy between them shares. Stretches and mirrored
// copies go through XRender with a transform on the source's picture, so a
// twin costs the server its pixmap and nothing more at any scale.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include <cstdint>
#include <vector>

struct X11Connection;

struct ServerTwin {
  Pixmap pixmap = 0;
  int width = 0;
  int height = 0;
  bool bits = false;
  Picture picture = 0;  // for stretches, with XRender
  // The whole factors its picture's transform stands for now (negative
  // across: mirrored); the identity at first.
  int transform_across = 1;
  int transform_down = 1;
};

// A GC kept for one use: the depth it draws at, its function and, for
// CopyPlane, its colours. Each use having its own, a tick sends no GC
// changes.
struct TwinGcEntry {
  bool bits = false;
  int function = 0;
  bool coloured = false;
  unsigned long foreground = 0, background = 0;
  GC gc = nullptr;
};

struct ServerDrawingState {
  bool looked = false;
  bool render = false;  // the server has XRender
  XRenderPictFormat* colour_format = nullptr;
  XRenderPictFormat* bits_format = nullptr;
  std::vector<TwinGcEntry> gcs;  // graphics exposures off, inferiors included
  std::vector<ServerTwin> twins;
  std::vector<XRectangle> mask_rectangles;  // reused: a region's mask is drawn from them
};

// The twin behind a handle given out, or null.
ServerTwin* FindTwin(uint32_t handle);
// A GC for drawables of the twin's depth with that function, and for
// CopyPlane those colours.
GC TwinGc(X11Connection& x, const ServerTwin& twin, int function);
GC TwinPlaneGc(X11Connection& x, const ServerTwin& twin, int function, unsigned long foreground,
               unsigned long background);
// The twin's picture, made when it was; 0 without XRender.
Picture TwinPicture(X11Connection& x, ServerTwin& twin);
