// What the memory graphics ask of a server that can keep bitmaps and draw
// them itself: a bitmap may have a twin there (see bitmap_residency.h), and
// copies between twins, into windows and from the screen are then done by
// the server, so no pixels travel. The windowing half implements these;
// programs and tests without a server link server_none.cpp, where nothing is
// ever drawn on a server. Colours are 0x00RRGGBB.
#pragma once

#include <cstdint>

#include "platform/gdi/raster_copy.h"
#include "platform/winapi.h"

struct GdiBitmap;

// Whether copies may be done on the server now. Twins made earlier stay
// readable when it says no.
bool ServerDraws();

// A new twin of the bitmap's size and depth (1 bit, or colour), its pixels
// undefined; 0 when the server cannot make one.
uint32_t ServerNewTwin(const GdiBitmap& bitmap);
// A rectangle of the bitmap's pixels in memory sent to its twin (paletted
// ones converted).
bool ServerUpload(uint32_t twin, const GdiBitmap& bitmap, int x, int y, int width, int height);
// The twin's pixels into the bitmap's memory, which has its size and depth:
// a round trip.
bool ServerReadBack(uint32_t twin, GdiBitmap& bitmap);
void ServerFreeTwin(uint32_t twin);

// One copy between twins, inside both. A same-size copy when the source's
// extent equals the target's; otherwise a stretch by whole factors, where a
// negative source width mirrors (source_x is then the rightmost column
// read, as StretchBlt takes it). 1 bit to colour: 1 gives the target's
// background, 0 its text colour. False when the server cannot do this one
// (the caller draws it in memory).
struct ServerCopyOp {
  uint32_t target = 0, source = 0;
  // Whether the twins are 1-bit ones: a same-size copy is sent by these,
  // without looking the (live) twins up.
  bool target_bits = false, source_bits = false;
  int x = 0, y = 0, width = 0, height = 0;
  int source_x = 0, source_y = 0, source_width = 0, source_height = 0;
  RasterOp op = RasterOp::kCopy;
  uint32_t text = 0x000000, background = 0xFFFFFF;
};
bool ServerCopy(const ServerCopyOp& copy);

// A same-size copy from a colour twin into a window, (x, y) inside it.
bool ServerCopyToWindow(HWND window, int x, int y, int width, int height, uint32_t source,
                        int source_x, int source_y);

// The screen's (screen_x, screen_y), all of it on the screen, copied into
// (x, y) of a colour twin, as it shows, windows included: done, refused by
// the server (the copy fails, as a refused read in memory does), or left to
// be read into memory.
enum class ServerResult { kDone, kFailed, kNotHere };
ServerResult ServerReadScreen(uint32_t target, int x, int y, int width, int height, int screen_x,
                              int screen_y);
