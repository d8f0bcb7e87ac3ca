// The server's twins of our bitmaps (platform/gdi/server_surfaces.h):
// pixmaps of the screen's depth, or of depth 1 for 1-bit bitmaps, and the
// drawing state every copy between them shares. Stretches and mirrored
// copies go through XRender with a transform on the source's picture, so a
// twin costs the server its pixmap and nothing more at any scale. XRender
// is reached through XCB: the layer links no XRender library of its own.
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
// changes. Made through XCB, as the copies that use it are sent.
struct TwinGcEntry {
  bool bits = false;
  int function = 0;
  bool coloured = false;
  unsigned long foreground = 0, background = 0;
  uint32_t gc = 0;
};

// The picture format the server gives a visual's drawables.
struct VisualPictureFormat {
  uint32_t visual = 0;
  uint32_t format = 0;
};

struct ServerDrawingState {
  bool looked = false;
  bool render = false;         // the server has XRender
  uint32_t colour_format = 0;  // the screen's visual's
  uint32_t bits_format = 0;    // 1 bit of alpha
  std::vector<VisualPictureFormat> visual_formats;
  std::vector<TwinGcEntry> gcs;  // graphics exposures off, inferiors included
  // The plain GC of each depth (colour, 1 bit) and function found last: a
  // tick's copies ask for a few of them over and over. Cleared when a GC
  // is changed to another use.
  uint32_t plain_gcs[2][16]{};
  // The same for CopyPlane: the two uses asked for last (a tick draws a
  // frame's 1-bit pictures in one or two pairs of colours).
  TwinGcEntry recent_plane_gcs[2];
  GC upload_gcs[2]{};  // Xlib's, for XPutImage: colour, 1 bit
  std::vector<ServerTwin> twins;
  // Where a handle's twin was last found, by the handle's low bits (the
  // ids of a client's resources run on, so twins made near each other do
  // not share a slot): an index checked before it is trusted, as frees
  // move the twins behind it.
  uint32_t twin_hints[32]{};
  std::vector<XRectangle> mask_rectangles;  // reused: a region's mask is drawn from them
};

// The twin behind a handle given out, or null.
ServerTwin* FindTwin(uint32_t handle);
// A GC for drawables of that depth (1 bit, or colour) with that function,
// and for CopyPlane (into colour) those colours; `drawable`, of the depth,
// is the one a new GC is made for.
uint32_t TwinGc(X11Connection& x, bool bits, Drawable drawable, int function);
uint32_t TwinPlaneGc(X11Connection& x, Drawable drawable, int function, unsigned long foreground,
                     unsigned long background);
// The twin's picture, made when it was; 0 without XRender.
Picture TwinPicture(X11Connection& x, ServerTwin& twin);
// XRender's format for drawables of `visual`, and the 1-bit alpha format;
// 0 when the server has none (or no XRender).
uint32_t PictureFormatOf(X11Connection& x, const Visual* visual);
uint32_t BitsPictureFormat(X11Connection& x);
// A picture of `drawable` in `format`, through XCB.
Picture NewPicture(X11Connection& x, Drawable drawable, uint32_t format);
void FreePicture(X11Connection& x, Picture picture);
