// Copies between twins, into windows and from the screen, all done by the
// server: CopyArea with the GC function of the raster operation, CopyPlane
// for 1 bit to colour, XRender for stretches and mirrored copies. The
// layer's own requests, as all of a tick's are (x11_requests.h).
#include <X11/Xlib.h>
#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/server_surfaces.h"
#include "platform/x11/desktop_kind.h"
#include "platform/x11/native_window.h"
#include "platform/x11/screen_read.h"
#include "platform/x11/server_alpha.h"
#include "platform/x11/server_twins.h"
#include "platform/x11/window_paint.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

int Function(RasterOp op) {
  if (op == RasterOp::kAnd) return GXand;
  if (op == RasterOp::kOr) return GXor;
  return GXcopy;
}

// TwinGc's GC, read here once it was made: nearly every copy asks.
[[gnu::always_inline]] inline uint32_t PlainGc(X11Connection& x, bool bits, Drawable drawable,
                                               int function) {
  const uint32_t gc = Layer().server_drawing.plain_gcs[bits ? 1 : 0][function & 15];
  return gc != 0 ? gc : TwinGc(x, bits, drawable, function);
}

bool SameSize(const ServerCopyOp& copy) {
  return copy.source_width == copy.width && copy.source_height == copy.height;
}

// Same size: CopyArea between twins of one depth; 1 bit to colour with
// CopyPlane, the set bits drawn in the background colour, as on Win32. The
// handles are the twins' pixmaps and the copy tells their depths, so no
// twin is looked up.
bool CopyUnscaled(X11Connection& x, const ServerCopyOp& copy) {
  if (copy.target_bits == copy.source_bits) {
    const uint32_t gc = PlainGc(x, copy.target_bits, copy.target, Function(copy.op));
    CopyArea(x, copy.source, copy.target, gc, copy.source_x, copy.source_y, copy.x, copy.y,
             copy.width, copy.height);
    return true;
  }
  if (copy.target_bits) return false;  // colours cannot be keyed here
  const uint32_t gc = TwinPlaneGc(x, copy.target, Function(copy.op), copy.background, copy.text);
  CopyPlane(x, copy.source, copy.target, gc, copy.source_x, copy.source_y, copy.x, copy.y,
            copy.width, copy.height);
  return true;
}

xcb_render_fixed_t Fraction(int numerator, int denominator) {
  return static_cast<xcb_render_fixed_t>((static_cast<int64_t>(numerator) << 16) / denominator);
}

// The source picture's transform for enlarging `across` by `down` times
// (negative across: mirrored). Target pixel k's centre, k + 1/2 from the
// composite's source corner, lands inside source pixel k / factor
// (mirrored: the twin's width less that, less 1): the nearest filter then
// picks the pixel StretchBlt's rule picks.
void SetTransform(X11Connection& x, ServerTwin& twin, Picture picture, int across, int down) {
  if (twin.transform_across == across && twin.transform_down == down) return;
  xcb_render_transform_t transform{};
  transform.matrix11 = Fraction(across < 0 ? -1 : 1, std::abs(across));
  transform.matrix13 = across < 0 ? Fraction(twin.width, 1) : 0;
  transform.matrix22 = Fraction(1, down);
  transform.matrix33 = Fraction(1, 1);
  SetPictureTransform(x, static_cast<uint32_t>(picture), transform);
  twin.transform_across = across;
  twin.transform_down = down;
}

bool FitsInt16(int64_t value) { return value >= -32768 && value <= 32767; }

bool Stretch(X11Connection& x, const ServerCopyOp& copy, ServerTwin& to, ServerTwin& from) {
  if (copy.op != RasterOp::kCopy || to.bits != from.bits || copy.source_width == 0 ||
      copy.source_height <= 0) {
    return false;
  }
  const int across_factor = copy.width / std::abs(copy.source_width);
  const int down = copy.height / copy.source_height;
  const bool mirrored = copy.source_width < 0;
  const int64_t source_x = mirrored ? int64_t{from.width - copy.source_x - 1} * across_factor
                                    : int64_t{copy.source_x} * across_factor;
  const int64_t source_y = int64_t{copy.source_y} * down;
  if (!FitsInt16(source_x) || !FitsInt16(source_y)) return false;
  const Picture source = TwinPicture(x, from);
  const Picture target = TwinPicture(x, to);
  if (source == 0 || target == 0) return false;
  SetTransform(x, from, source, mirrored ? -across_factor : across_factor, down);
  Composite(x, XCB_RENDER_PICT_OP_SRC, static_cast<uint32_t>(source), XCB_NONE,
            static_cast<uint32_t>(target), static_cast<int>(source_x), static_cast<int>(source_y),
            0, 0, copy.x, copy.y, copy.width, copy.height);
  return true;
}

}  // namespace

bool ServerCopy(const ServerCopyOp& copy) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || copy.target == 0 || copy.source == 0 || copy.width <= 0 || copy.height <= 0) {
    return false;
  }
  if (SameSize(copy)) return CopyUnscaled(*x, copy);
  ServerTwin* to = FindTwin(copy.target);
  ServerTwin* from = FindTwin(copy.source);
  return to != nullptr && from != nullptr && Stretch(*x, copy, *to, *from);
}

// A window with alpha takes the twin through its region's mask; one that
// also keeps its pixels for restores is drawn in memory. The source is a
// colour twin (the memory graphics send no other), its handle its pixmap.
bool ServerCopyToWindow(HWND handle, int x, int y, int width, int height, uint32_t source,
                        int source_x, int source_y) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* server = X11IfOpen();
  if (window == nullptr || server == nullptr || source == 0) return false;
  if (window->alpha) {
    ServerTwin* from = FindTwin(source);
    if (from == nullptr || from->bits || window->restores_from_image || x < 0 || y < 0 ||
        x + width > window->width || y + height > window->height) {
      return false;
    }
    const Picture picture = TwinPicture(*server, *from);
    if (picture == 0) return false;
    SetTransform(*server, *from, picture, 1, 1);
    return ComposeIntoAlphaWindow(*server, *window, picture, x, y, width, height, source_x,
                                  source_y);
  }
  if (window->depth != server->depth) return false;
  return CopyIntoWindow(*server, *window, source, x, y, width, height, source_x, source_y);
}

// Sent, not waited for: the pixels are the screen's when the server gets
// to it, after everything sent before. The target is a colour twin (the
// memory graphics read the screen into no other), its handle its pixmap.
ServerResult ServerReadScreen(uint32_t target, int x, int y, int width, int height, int screen_x,
                              int screen_y) {
  X11Connection* server = X11IfOpen();
  if (server == nullptr || target == 0 || UnderXwayland()) return ServerResult::kNotHere;
  if (FaultShouldFail("ReadScreen")) {
    ReportRefusedRead();
    return ServerResult::kFailed;
  }
  const uint32_t gc = PlainGc(*server, false, target, GXcopy);
  CopyArea(*server, server->root, target, gc, screen_x, screen_y, x, y, width, height);
  return ServerResult::kDone;
}
