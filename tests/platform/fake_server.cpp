/*
 * Plays the server with memory bitmaps: each twin number maps to a bitmap selected into a device
 * context of its own. Uploads and read-backs move pixels directly between a GdiBitmap and its
 * shadow, while copies run through StretchBlt or BitBlt with busy set, so that ServerDraws answers
 * false meanwhile. Operations look up their twins before counting, so a call with an unknown twin
 * leaves the counters alone.
 */
#include "fake_server.h"

#include <cstdint>
#include <map>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/server_surfaces.h"
#include "platform/gdi/window_context.h"
#include "platform/winapi.h"

namespace {

struct Shadow {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
};

std::map<uint32_t, Shadow>& Twins() {
  static std::map<uint32_t, Shadow> twins;
  return twins;
}

bool busy = false;  // the fake's own drawing, in memory

GdiBitmap* ShadowOf(uint32_t twin) {
  const auto found = Twins().find(twin);
  return found == Twins().end() ? nullptr : LiveBitmap(found->second.bitmap);
}

// Throws for an unknown twin, so callers test ShadowOf first.
HDC DcOf(uint32_t twin) { return Twins().at(twin).dc; }

// 0x00RRGGBB back to a COLORREF.
COLORREF AsColorref(uint32_t colour) { return ScreenColour(colour); }

// Anything but kAnd and kOr becomes a plain copy.
DWORD Code(RasterOp op) {
  if (op == RasterOp::kAnd) return SRCAND;
  if (op == RasterOp::kOr) return SRCPAINT;
  return SRCCOPY;
}

}  // namespace

FakeServer& TheFakeServer() {
  static FakeServer server;
  return server;
}

FakeServer& ResetFakeServer() {
  Twins().clear();
  TheFakeServer() = FakeServer{};
  return TheFakeServer();
}

int LiveTwins() { return static_cast<int>(Twins().size()); }

bool ServerDraws() { return TheFakeServer().draws && !busy; }

uint32_t ServerNewTwin(const GdiBitmap& bitmap) {
  // Not restarted by ResetFakeServer, so a number from before a reset finds no twin instead of a
  // newer one. The first twin is 1.
  static uint32_t last = 0;
  Shadow shadow;
  shadow.bitmap =
      CreateBitmap(bitmap.width, bitmap.height, 1, bitmap.bits_per_pixel == 1 ? 1 : 32, nullptr);
  shadow.dc = CreateCompatibleDC(nullptr);
  SelectObject(shadow.dc, shadow.bitmap);
  Twins()[++last] = shadow;
  return last;
}

// The rectangle's pixels into the shadow, as colours or bits.
bool ServerUpload(uint32_t twin, const GdiBitmap& bitmap, int x, int y, int width, int height) {
  GdiBitmap* shadow = ShadowOf(twin);
  if (shadow == nullptr) return false;
  ++TheFakeServer().uploads;
  TheFakeServer().uploaded_pixels += width * height;
  GdiBitmap copy = bitmap;  // the fake's own: made drawable to read its colours
  MakeDrawable(copy);
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      if (shadow->bits_per_pixel == 1) {
        // Column 10 lies in byte 1 under mask 0x20, the leftmost pixel being the high bit. The
        // same offset serves both bitmaps, so their rows must be equally long.
        const size_t at = static_cast<size_t>(row) * shadow->width_bytes + column / 8;
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
        const bool set = (copy.bits[at] & bit) != 0;
        shadow->bits[at] =
            static_cast<uint8_t>(set ? shadow->bits[at] | bit : shadow->bits[at] & ~bit);
      } else {
        const size_t at = static_cast<size_t>(row) * shadow->width + column;
        shadow->colours[at] = copy.colours[at];
      }
    }
  }
  return true;
}

bool ServerReadBack(uint32_t twin, GdiBitmap& bitmap) {
  GdiBitmap* shadow = ShadowOf(twin);
  if (shadow == nullptr) return false;
  ++TheFakeServer().read_backs;
  if (bitmap.bits_per_pixel == 1) {
    // Replaces the whole buffer, which works because the shadow was created with the same size and
    // depth.
    bitmap.bits = shadow->bits;
    return true;
  }
  MakeDrawable(*shadow);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // The bitmap may have another depth than its 32-bit shadow, so pixels are stored through
      // SetColourAt. Its width also steps through the shadow's rows, as both are equally wide.
      SetColourAt(bitmap, x, y, shadow->colours[static_cast<size_t>(y) * bitmap.width + x]);
    }
  }
  return true;
}

void ServerFreeTwin(uint32_t twin) {
  const auto found = Twins().find(twin);
  if (found == Twins().end()) return;
  // The context goes first, because GDI does not delete a bitmap that is still selected into one.
  DeleteDC(found->second.dc);
  DeleteObject(found->second.bitmap);
  Twins().erase(found);
}

// As the X11 half: no colour keying on the server.
bool ServerCopy(const ServerCopyOp& copy) {
  if (ShadowOf(copy.target) == nullptr || ShadowOf(copy.source) == nullptr) return false;
  // Colour into one-bit is refused before it is counted; one-bit into colour goes ahead.
  if (copy.target_bits && !copy.source_bits) return false;
  ++TheFakeServer().copies;
  busy = true;
  HDC target = DcOf(copy.target);
  // For a one-bit source and a colour target, GDI paints 0 bits in the text colour and 1 bits in
  // the background colour. Both are set for each copy, so nothing carries over from the last.
  SetTextColor(target, AsColorref(copy.text));
  SetBkColor(target, AsColorref(copy.background));
  StretchBlt(target, copy.x, copy.y, copy.width, copy.height, DcOf(copy.source), copy.source_x,
             copy.source_y, copy.source_width, copy.source_height, Code(copy.op));
  busy = false;
  return true;
}

bool ServerCopyToWindow(HWND window, int x, int y, int width, int height, uint32_t source,
                        int source_x, int source_y) {
  if (ShadowOf(source) == nullptr) return false;
  ++TheFakeServer().window_copies;
  busy = true;
  // The extent passed is the copy's right and bottom edge: x 5 with width 10 gives 15.
  HDC target = CreateWindowContext(window, x + width, y + height);
  const BOOL copied =
      BitBlt(target, x, y, width, height, DcOf(source), source_x, source_y, SRCCOPY);
  FreeWindowContext(target);
  busy = false;
  return copied != FALSE;
}

ServerResult ServerReadScreen(uint32_t target, int x, int y, int width, int height, int screen_x,
                              int screen_y) {
  if (ShadowOf(target) == nullptr) return ServerResult::kNotHere;
  ++TheFakeServer().screen_reads;
  // A refused read is still counted, and answers kFailed where an unknown twin answers kNotHere.
  if (TheFakeServer().refuse_screen) return ServerResult::kFailed;
  busy = true;
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  BitBlt(DcOf(target), x, y, width, height, display, screen_x, screen_y, SRCCOPY);
  DeleteDC(display);
  busy = false;
  return ServerResult::kDone;
}
