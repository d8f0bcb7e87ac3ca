// Copies between twins, into windows and from the screen, all done by the
// server: CopyArea with the GC function of the raster operation, CopyPlane
// for 1 bit to colour, XRender for stretches and mirrored copies.
#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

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

namespace {

int Function(RasterOp op) {
  if (op == RasterOp::kAnd) return GXand;
  if (op == RasterOp::kOr) return GXor;
  return GXcopy;
}

bool SameSize(const ServerCopyOp& copy) {
  return copy.source_width == copy.width && copy.source_height == copy.height;
}

// Same size: CopyArea between twins of one depth; 1 bit to colour with
// CopyPlane, the set bits drawn in the background colour, as on Win32.
bool CopyUnscaled(X11Connection& x, const ServerCopyOp& copy, ServerTwin& to, ServerTwin& from) {
  const unsigned width = static_cast<unsigned>(copy.width);
  const unsigned height = static_cast<unsigned>(copy.height);
  if (to.bits == from.bits) {
    XCopyArea(x.display, from.pixmap, to.pixmap, TwinGc(x, to, Function(copy.op)), copy.source_x,
              copy.source_y, width, height, copy.x, copy.y);
    return true;
  }
  if (to.bits) return false;  // colours cannot be keyed here
  GC gc = TwinPlaneGc(x, to, Function(copy.op), copy.background, copy.text);
  XCopyPlane(x.display, from.pixmap, to.pixmap, gc, copy.source_x, copy.source_y, width, height,
             copy.x, copy.y, 1);
  return true;
}

XFixed Fraction(int numerator, int denominator) {
  return static_cast<XFixed>((static_cast<int64_t>(numerator) << 16) / denominator);
}

// The source picture's transform for enlarging `across` by `down` times
// (negative across: mirrored). Target pixel k's centre, k + 1/2 from the
// composite's source corner, lands inside source pixel k / factor
// (mirrored: the twin's width less that, less 1): the nearest filter then
// picks the pixel StretchBlt's rule picks.
void SetTransform(X11Connection& x, ServerTwin& twin, Picture picture, int across, int down) {
  if (twin.transform_across == across && twin.transform_down == down) return;
  XTransform transform{};
  transform.matrix[0][0] = Fraction(across < 0 ? -1 : 1, std::abs(across));
  transform.matrix[0][2] = across < 0 ? XDoubleToFixed(twin.width) : 0;
  transform.matrix[1][1] = Fraction(1, down);
  transform.matrix[2][2] = XDoubleToFixed(1);
  XRenderSetPictureTransform(x.display, picture, &transform);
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
  XRenderComposite(x.display, PictOpSrc, source, None, target, static_cast<int>(source_x),
                   static_cast<int>(source_y), 0, 0, copy.x, copy.y,
                   static_cast<unsigned>(copy.width), static_cast<unsigned>(copy.height));
  return true;
}

}  // namespace

bool ServerCopy(const ServerCopyOp& copy) {
  X11Connection* x = X11IfOpen();
  ServerTwin* to = FindTwin(copy.target);
  ServerTwin* from = FindTwin(copy.source);
  if (x == nullptr || to == nullptr || from == nullptr || copy.width <= 0 || copy.height <= 0) {
    return false;
  }
  if (SameSize(copy)) return CopyUnscaled(*x, copy, *to, *from);
  return Stretch(*x, copy, *to, *from);
}

// A window with alpha takes the twin through its region's mask; one that
// also keeps its pixels for restores is drawn in memory.
bool ServerCopyToWindow(HWND handle, int x, int y, int width, int height, uint32_t source,
                        int source_x, int source_y) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* server = X11IfOpen();
  ServerTwin* from = FindTwin(source);
  if (window == nullptr || server == nullptr || from == nullptr || from->bits) return false;
  if (window->alpha) {
    if (window->restores_from_image || x < 0 || y < 0 || x + width > window->width ||
        y + height > window->height) {
      return false;
    }
    const Picture picture = TwinPicture(*server, *from);
    if (picture == 0) return false;
    SetTransform(*server, *from, picture, 1, 1);
    return ComposeIntoAlphaWindow(*server, *window, picture, x, y, width, height, source_x,
                                  source_y);
  }
  if (window->depth != server->depth) return false;
  return CopyIntoWindow(*server, *window, from->pixmap, x, y, width, height, source_x, source_y);
}

// Sent, not waited for: the pixels are the screen's when the server gets
// to it, after everything sent before.
ServerResult ServerReadScreen(uint32_t target, int x, int y, int width, int height, int screen_x,
                              int screen_y) {
  X11Connection* server = X11IfOpen();
  ServerTwin* to = FindTwin(target);
  if (server == nullptr || to == nullptr || to->bits || UnderXwayland()) {
    return ServerResult::kNotHere;
  }
  if (FaultShouldFail("ReadScreen")) {
    ReportRefusedRead();
    return ServerResult::kFailed;
  }
  XCopyArea(server->display, server->root, to->pixmap, TwinGc(*server, *to, GXcopy), screen_x,
            screen_y, static_cast<unsigned>(width), static_cast<unsigned>(height), x, y);
  return ServerResult::kDone;
}
