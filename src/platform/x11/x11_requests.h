// The requests a tick makes, written by the layer itself: XCB lends it the
// connection's writing end (xcb_take_socket), the requests are laid out as
// the protocol has them (XCB's own request records) in one buffer, and the
// loop's flush sends the buffer in one write of its own, XCB told later how
// many requests went (see WriteRequests). A request costs
// some 60 to 100 instructions so, where XCB's functions take 350 or more
// (a lock, an opcode lookup, a vector of pieces each).
//
// Whoever asks for the writing end next (Xlib making a request, an XCB
// function) has what is buffered written first, so the order of requests
// holds. Every request's number is known exactly, from the number XCB
// gives with the writing end. XCB and Xlib tell a response's number from
// the 16 bits it carries, which holds only while responses come at least
// every 65536 requests: a request with a reply is put in before that many
// have gone without one (its reply is left for XCB to throw away).
#pragma once

#include <X11/Xlib.h>
#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <span>
#include <vector>

struct X11Connection;

struct RequestBuffer {
  bool holds_socket = false;
  uint64_t written = 0;          // the number of the latest request XCB has from us or others
  uint64_t latest = 0;           // the number of the latest request we buffered or wrote
  uint64_t latest_response = 0;  // the latest request a response is known to have come after
  std::vector<uint8_t> bytes;    // requests not yet handed to XCB, in the first `used`
  size_t used = 0;
  uint64_t buffered = 0;  // how many
  uint64_t discard = 0;   // a request whose reply XCB is to throw away, once written
  // Requests numbered below this are put in with no other check: the
  // writing end is held and no sync is due before it (0: not held).
  uint64_t unchecked_until = 0;
  uint64_t unreported = 0;  // written, and not yet counted by XCB
};

// The extensions' major opcodes, looked up when the connection opened (0:
// the server lacks it, and nothing of it is ever sent).
struct ExtensionOpcodes {
  uint8_t shape = 0;
  uint8_t xfixes = 0;
  uint8_t render = 0;
};

// Sends what is buffered: one write. Nothing when nothing is.
void WriteRequests(X11Connection& x);
// Notes that a response came after request `number` (an event or an error
// read), so that no request with a reply is put in before it is needed.
void NoteResponse(X11Connection& x, uint64_t number);

// The requests; each answers its number. Values too large for a request
// of the plain length go through XCB's own function instead.
uint64_t CopyArea(X11Connection& x, Drawable from, Drawable to, uint32_t gc, int from_x, int from_y,
                  int to_x, int to_y, int width, int height);
uint64_t CopyPlane(X11Connection& x, Drawable from, Drawable to, uint32_t gc, int from_x,
                   int from_y, int to_x, int to_y, int width, int height);
uint64_t ChangeGc(X11Connection& x, uint32_t gc, uint32_t mask, std::span<const uint32_t> values);
uint64_t CreateGc(X11Connection& x, uint32_t gc, Drawable drawable, uint32_t mask,
                  std::span<const uint32_t> values);
uint64_t FreeGcRequest(X11Connection& x, uint32_t gc);
uint64_t CreatePixmap(X11Connection& x, Pixmap pixmap, Drawable drawable, int width, int height,
                      int depth);
uint64_t FreePixmapRequest(X11Connection& x, Pixmap pixmap);
uint64_t ChangeWindowAttributes(X11Connection& x, Window window, uint32_t mask,
                                std::span<const uint32_t> values);
uint64_t ConfigureWindow(X11Connection& x, Window window, uint16_t mask,
                         std::span<const uint32_t> values);
uint64_t FillRectangles(X11Connection& x, Drawable drawable, uint32_t gc,
                        std::span<const XRectangle> rectangles);
uint64_t Composite(X11Connection& x, uint8_t op, uint32_t source, uint32_t mask, uint32_t target,
                   int source_x, int source_y, int mask_x, int mask_y, int x_at, int y_at,
                   int width, int height);
uint64_t SetPictureTransform(X11Connection& x, uint32_t picture,
                             const xcb_render_transform_t& transform);
uint64_t CreateRegion(X11Connection& x, uint32_t region, std::span<const XRectangle> rectangles);
uint64_t DestroyRegion(X11Connection& x, uint32_t region);
uint64_t SetWindowShapeRegion(X11Connection& x, Window window, uint8_t kind, uint32_t region);
uint64_t ShapeRectangles(X11Connection& x, Window window, uint8_t kind,
                         std::span<const XRectangle> rectangles);
uint64_t ShapeMask(X11Connection& x, Window window, uint8_t kind, Pixmap mask);
