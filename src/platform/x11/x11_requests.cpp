#include "platform/x11/x11_requests.h"

#include <sys/socket.h>
#include <sys/uio.h>
#include <xcb/render.h>
#include <xcb/shape.h>
#include <xcb/xcbext.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstring>

#include "platform/x11/extension_requests.h"
#include "platform/x11/x11_connection.h"

namespace {

// A request's length is counted in 4-byte units in 16 bits; a longer one
// would need BIG-REQUESTS, which XCB's functions know.
constexpr size_t kMostWords = 65535;
// Responses come at least this often (see x11_requests.h), with a margin
// for the requests Xlib and XCB make between ours.
constexpr uint64_t kMostWithoutResponse = 65000;

static_assert(sizeof(XRectangle) == sizeof(xcb_rectangle_t));

// XCB wants the writing end back: what is buffered goes first.
void ReturnSocket(void* closure) {
  X11Connection& x = *static_cast<X11Connection*>(closure);
  WriteRequests(x);
  RequestBuffer& buffer = x.requests;
  if (buffer.unreported != 0) xcb_writev(x.xcb, nullptr, 0, buffer.unreported);
  buffer.unreported = 0;
  buffer.holds_socket = false;
  buffer.unchecked_until = 0;
  x.queue_emptied = false;  // whoever has the writing end may read
}

bool Hold(X11Connection& x) {
  RequestBuffer& buffer = x.requests;
  if (buffer.holds_socket) return true;
  uint64_t sent = 0;
  // XCB writes what it holds first, and may read with it.
  x.queue_emptied = false;
  if (!xcb_take_socket(x.xcb, ReturnSocket, &x, 0, &sent)) return false;
  buffer.holds_socket = true;
  buffer.written = sent;
  return true;
}

bool FitsPlainLength(size_t bytes) { return (bytes + 3) / 4 <= kMostWords; }

uint64_t NextNumber(const RequestBuffer& buffer) { return buffer.written + buffer.buffered + 1; }

WireBytes AsBytes(std::span<const XRectangle> rectangles) {
  return {reinterpret_cast<const uint8_t*>(rectangles.data()), rectangles.size_bytes()};
}

// Lays out one request: its record (length filled in here), then `tail`,
// padded to 4 bytes. 0 when the writing end could not be had.
template <typename Request>
uint64_t Put(X11Connection& x, Request request, const void* tail = nullptr, size_t tail_size = 0);

// GetInputFocus, whose reply only keeps the numbers right.
void PutSyncIfDue(X11Connection& x) {
  RequestBuffer& buffer = x.requests;
  const uint64_t next = NextNumber(buffer);
  if (next - std::min(next, buffer.latest_response) < kMostWithoutResponse) return;
  xcb_get_input_focus_request_t sync{};
  sync.major_opcode = XCB_GET_INPUT_FOCUS;
  buffer.latest_response = next;  // before Put, which would come back here
  buffer.discard = Put(x, sync);
}

// Takes the writing end and puts in the sync if either is due; then no
// request before `unchecked_until` needs either looked at again (a response
// read meanwhile only moves the sync further off).
bool MakeReady(X11Connection& x) {
  if (!Hold(x)) return false;
  PutSyncIfDue(x);
  x.requests.unchecked_until = x.requests.latest_response + kMostWithoutResponse;
  return true;
}

template <typename Request>
uint64_t Put(X11Connection& x, Request request, const void* tail, size_t tail_size) {
  RequestBuffer& buffer = x.requests;
  if (NextNumber(buffer) >= buffer.unchecked_until && !MakeReady(x)) return 0;
  const size_t size = sizeof request + tail_size;
  const size_t padded = (size + 3) & ~size_t{3};
  request.length = static_cast<uint16_t>(padded / 4);
  const size_t at = buffer.used;
  if (at + padded > buffer.bytes.size())
    buffer.bytes.resize(std::max(2 * (at + padded), size_t{512}));
  uint8_t* place = buffer.bytes.data() + at;
  std::memcpy(place, &request, sizeof request);
  if (tail_size != 0) std::memcpy(place + sizeof request, tail, tail_size);
  std::memset(place + size, 0, padded - size);
  buffer.used = at + padded;
  ++buffer.buffered;
  buffer.latest = buffer.written + buffer.buffered;
  return buffer.latest;
}

template <typename Request>
Request Extension(uint8_t major, uint8_t minor) {
  Request request{};
  request.major_opcode = major;
  request.minor_opcode = minor;
  return request;
}

template <typename Request>
uint64_t PutWithValues(X11Connection& x, Request request, std::span<const uint32_t> values) {
  return Put(x, request, values.data(), values.size_bytes());
}

// A window's value list, as ChangeWindowAttributes and ConfigureWindow take it.
template <typename Request, typename Mask>
uint64_t PutWindowValues(X11Connection& x, uint8_t opcode, Window window, Mask mask,
                         std::span<const uint32_t> values) {
  Request request{};
  request.major_opcode = opcode;
  request.window = static_cast<xcb_window_t>(window);
  request.value_mask = mask;
  return PutWithValues(x, request, values);
}

// CopyArea and CopyPlane share their first fields.
template <typename Request>
Request Copy(uint8_t opcode, Drawable from, Drawable to, uint32_t gc, int from_x, int from_y,
             int to_x, int to_y, int width, int height) {
  Request copy{};
  copy.major_opcode = opcode;
  copy.src_drawable = static_cast<xcb_drawable_t>(from);
  copy.dst_drawable = static_cast<xcb_drawable_t>(to);
  copy.gc = gc;
  copy.src_x = Int16(from_x);
  copy.src_y = Int16(from_y);
  copy.dst_x = Int16(to_x);
  copy.dst_y = Int16(to_y);
  copy.width = Card16(width);
  copy.height = Card16(height);
  return copy;
}

}  // namespace

// Sent straight to the socket, which is the layer's while it holds the
// writing end: XCB's own write would take its lock and poll first, for
// room there nearly always is. XCB is told how many requests went when it
// next needs to know, as it takes the writing end back (it numbers its own
// requests by that count; responses it numbers by what they carry). What
// found no room XCB writes itself, waiting for room and reading meanwhile,
// as a server may be waiting for us to read; it also learns so of a broken
// connection.
void WriteRequests(X11Connection& x) {
  RequestBuffer& buffer = x.requests;
  if (buffer.buffered == 0) return;
  const ssize_t sent =
      send(x.socket, buffer.bytes.data(), buffer.used, MSG_DONTWAIT | MSG_NOSIGNAL);
  const size_t done = sent > 0 ? static_cast<size_t>(sent) : 0;
  buffer.unreported += buffer.buffered;
  if (done < buffer.used) {
    iovec rest{buffer.bytes.data() + done, buffer.used - done};
    xcb_writev(x.xcb, &rest, 1, buffer.unreported);
    buffer.unreported = 0;
    x.queue_emptied = false;  // XCB may have read while it waited
  }
  buffer.written += buffer.buffered;
  buffer.buffered = 0;
  buffer.used = 0;
  if (buffer.discard != 0) xcb_discard_reply64(x.xcb, buffer.discard);
  buffer.discard = 0;
}

void NoteResponse(X11Connection& x, uint64_t number) {
  x.requests.latest_response = std::max(x.requests.latest_response, number);
}

uint64_t CopyArea(X11Connection& x, Drawable from, Drawable to, uint32_t gc, int from_x, int from_y,
                  int to_x, int to_y, int width, int height) {
  return Put(x, Copy<xcb_copy_area_request_t>(XCB_COPY_AREA, from, to, gc, from_x, from_y, to_x,
                                              to_y, width, height));
}

uint64_t CopyPlane(X11Connection& x, Drawable from, Drawable to, uint32_t gc, int from_x,
                   int from_y, int to_x, int to_y, int width, int height) {
  auto copy = Copy<xcb_copy_plane_request_t>(XCB_COPY_PLANE, from, to, gc, from_x, from_y, to_x,
                                             to_y, width, height);
  copy.bit_plane = 1;
  return Put(x, copy);
}

uint64_t ChangeGc(X11Connection& x, uint32_t gc, uint32_t mask, std::span<const uint32_t> values) {
  xcb_change_gc_request_t change{};
  change.major_opcode = XCB_CHANGE_GC;
  change.gc = gc;
  change.value_mask = mask;
  return PutWithValues(x, change, values);
}

uint64_t CreateGc(X11Connection& x, uint32_t gc, Drawable drawable, uint32_t mask,
                  std::span<const uint32_t> values) {
  xcb_create_gc_request_t create{};
  create.major_opcode = XCB_CREATE_GC;
  create.cid = gc;
  create.drawable = static_cast<xcb_drawable_t>(drawable);
  create.value_mask = mask;
  return PutWithValues(x, create, values);
}

uint64_t FreeGcRequest(X11Connection& x, uint32_t gc) {
  xcb_free_gc_request_t free{};
  free.major_opcode = XCB_FREE_GC;
  free.gc = gc;
  return Put(x, free);
}

uint64_t CreatePixmap(X11Connection& x, Pixmap pixmap, Drawable drawable, int width, int height,
                      int depth) {
  xcb_create_pixmap_request_t create{};
  create.major_opcode = XCB_CREATE_PIXMAP;
  create.depth = static_cast<uint8_t>(depth);
  create.pid = static_cast<xcb_pixmap_t>(pixmap);
  create.drawable = static_cast<xcb_drawable_t>(drawable);
  create.width = Card16(width);
  create.height = Card16(height);
  return Put(x, create);
}

uint64_t FreePixmapRequest(X11Connection& x, Pixmap pixmap) {
  xcb_free_pixmap_request_t free{};
  free.major_opcode = XCB_FREE_PIXMAP;
  free.pixmap = static_cast<xcb_pixmap_t>(pixmap);
  return Put(x, free);
}

uint64_t ChangeWindowAttributes(X11Connection& x, Window window, uint32_t mask,
                                std::span<const uint32_t> values) {
  return PutWindowValues<xcb_change_window_attributes_request_t>(x, XCB_CHANGE_WINDOW_ATTRIBUTES,
                                                                 window, mask, values);
}

uint64_t ConfigureWindow(X11Connection& x, Window window, uint16_t mask,
                         std::span<const uint32_t> values) {
  return PutWindowValues<xcb_configure_window_request_t>(x, XCB_CONFIGURE_WINDOW, window, mask,
                                                         values);
}

uint64_t FillRectangles(X11Connection& x, Drawable drawable, uint32_t gc,
                        std::span<const XRectangle> rectangles) {
  if (!FitsPlainLength(sizeof(xcb_poly_fill_rectangle_request_t) + rectangles.size_bytes())) {
    const xcb_void_cookie_t cookie = xcb_poly_fill_rectangle(
        x.xcb, static_cast<xcb_drawable_t>(drawable), gc, static_cast<uint32_t>(rectangles.size()),
        reinterpret_cast<const xcb_rectangle_t*>(rectangles.data()));
    NoteSent(x, cookie);
    return SentRequestNumber(x, cookie);
  }
  xcb_poly_fill_rectangle_request_t fill{};
  fill.major_opcode = XCB_POLY_FILL_RECTANGLE;
  fill.drawable = static_cast<xcb_drawable_t>(drawable);
  fill.gc = gc;
  return Put(x, fill, rectangles.data(), rectangles.size_bytes());
}

uint64_t Composite(X11Connection& x, uint8_t op, uint32_t source, uint32_t mask, uint32_t target,
                   int source_x, int source_y, int mask_x, int mask_y, int x_at, int y_at,
                   int width, int height) {
  auto composite =
      Extension<xcb_render_composite_request_t>(x.opcodes.render, XCB_RENDER_COMPOSITE);
  composite.op = op;
  composite.src = source;
  composite.mask = mask;
  composite.dst = target;
  composite.src_x = Int16(source_x);
  composite.src_y = Int16(source_y);
  composite.mask_x = Int16(mask_x);
  composite.mask_y = Int16(mask_y);
  composite.dst_x = Int16(x_at);
  composite.dst_y = Int16(y_at);
  composite.width = Card16(width);
  composite.height = Card16(height);
  return Put(x, composite);
}

uint64_t SetPictureTransform(X11Connection& x, uint32_t picture,
                             const xcb_render_transform_t& transform) {
  auto set = Extension<xcb_render_set_picture_transform_request_t>(
      x.opcodes.render, XCB_RENDER_SET_PICTURE_TRANSFORM);
  set.picture = picture;
  set.transform = transform;
  return Put(x, set);
}

uint64_t CreateRegion(X11Connection& x, uint32_t region, std::span<const XRectangle> rectangles) {
  if (!FitsPlainLength(sizeof(xcb_xfixes_create_region_request_t) + rectangles.size_bytes())) {
    xcb_xfixes_create_region_request_t create{};
    create.region = region;
    return SentRequestNumber(x, SendExtension(x, kXFixesExtension, XCB_XFIXES_CREATE_REGION,
                                              RequestHead(create), AsBytes(rectangles)));
  }
  auto create =
      Extension<xcb_xfixes_create_region_request_t>(x.opcodes.xfixes, XCB_XFIXES_CREATE_REGION);
  create.region = region;
  return Put(x, create, rectangles.data(), rectangles.size_bytes());
}

uint64_t DestroyRegion(X11Connection& x, uint32_t region) {
  auto destroy =
      Extension<xcb_xfixes_destroy_region_request_t>(x.opcodes.xfixes, XCB_XFIXES_DESTROY_REGION);
  destroy.region = region;
  return Put(x, destroy);
}

uint64_t SetWindowShapeRegion(X11Connection& x, Window window, uint8_t kind, uint32_t region) {
  auto set = Extension<xcb_xfixes_set_window_shape_region_request_t>(
      x.opcodes.xfixes, XCB_XFIXES_SET_WINDOW_SHAPE_REGION);
  set.dest = static_cast<xcb_window_t>(window);
  set.dest_kind = kind;
  set.region = region;
  return Put(x, set);
}

uint64_t ShapeRectangles(X11Connection& x, Window window, uint8_t kind,
                         std::span<const XRectangle> rectangles) {
  auto shape = Extension<xcb_shape_rectangles_request_t>(x.opcodes.shape, XCB_SHAPE_RECTANGLES);
  shape.operation = XCB_SHAPE_SO_SET;
  shape.destination_kind = kind;
  shape.ordering = XCB_CLIP_ORDERING_YX_BANDED;
  shape.destination_window = static_cast<xcb_window_t>(window);
  if (!FitsPlainLength(sizeof shape + rectangles.size_bytes())) {
    return SentRequestNumber(x, SendExtension(x, kShapeExtension, XCB_SHAPE_RECTANGLES,
                                              RequestHead(shape), AsBytes(rectangles)));
  }
  return Put(x, shape, rectangles.data(), rectangles.size_bytes());
}

uint64_t ShapeMask(X11Connection& x, Window window, uint8_t kind, Pixmap mask) {
  auto shape = Extension<xcb_shape_mask_request_t>(x.opcodes.shape, XCB_SHAPE_MASK);
  shape.operation = XCB_SHAPE_SO_SET;
  shape.destination_kind = kind;
  shape.destination_window = static_cast<xcb_window_t>(window);
  shape.source_bitmap = static_cast<xcb_pixmap_t>(mask);
  return Put(x, shape);
}
