#include "platform/x11/screen_read.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/native_surfaces.h"
#include "platform/x11/native_window.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

void FillBlack(uint32_t* pixels, int width, int height, int stride) {
  for (int row = 0; row < height; ++row) {
    std::fill_n(pixels + static_cast<ptrdiff_t>(row) * stride, width, 0u);
  }
}

bool NativeOrder(const XImage& image) {
  return image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
}

bool IsRgb(const Visual& visual) {
  return visual.red_mask == 0xFF0000 && visual.green_mask == 0x00FF00 &&
         visual.blue_mask == 0x0000FF;
}

// Alpha, where the visual has it, is dropped: the pixels read are colours.
void CopyOut(const Visual& visual, XImage& image, uint32_t* to, int stride) {
  bool direct = IsRgb(visual) && image.bits_per_pixel == 32 && NativeOrder(image);
  ChannelMasks masks{visual.red_mask, visual.green_mask, visual.blue_mask};
  for (int row = 0; row < image.height; ++row) {
    uint32_t* line = to + static_cast<ptrdiff_t>(row) * stride;
    if (direct) {
      std::memcpy(line, image.data + static_cast<size_t>(row) * image.bytes_per_line,
                  static_cast<size_t>(image.width) * 4);
      for (int column = 0; column < image.width; ++column) line[column] &= 0xFFFFFF;
      continue;
    }
    for (int column = 0; column < image.width; ++column) {
      line[column] = RgbFromPixel(XGetPixel(&image, column, row), masks);
    }
  }
}

XImage* ReadRoot(X11Connection& x, int left, int top, int width, int height) {
  if (FaultShouldFail("ReadScreen")) return nullptr;
  return XGetImage(x.display, x.root, left, top, static_cast<unsigned>(width),
                   static_cast<unsigned>(height), AllPlanes, ZPixmap);
}

}  // namespace

// Some servers refuse every read of the root (Xwayland answers BadMatch):
// said once, as every tick would say it again.
void ReportRefusedRead() {
  bool& told = Layer().screen_read.refusal_told;
  if (told) return;
  told = true;
  std::fputs(
      "Tazu: the X server refuses to let the screen be read; the cat is drawn without "
      "what lies behind it\n",
      stderr);
  std::fflush(stderr);
}

// The part off the screen reads black. One round trip: called only when the
// program asks for the screen, never by a plain repaint.
bool NativeReadScreen(int x, int y, int width, int height, uint32_t* pixels, int stride) {
  X11Connection* server = X11Open();
  if (server == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
  FillBlack(pixels, width, height, stride);
  int left = std::max(0, x), top = std::max(0, y);
  int right = std::min(DisplayWidth(server->display, server->screen), x + width);
  int bottom = std::min(DisplayHeight(server->display, server->screen), y + height);
  if (left >= right || top >= bottom) return true;
  XImage* image = ReadRoot(*server, left, top, right - left, bottom - top);
  if (image == nullptr) {
    ReportRefusedRead();
    return false;
  }
  CopyOut(*server->visual, *image, pixels + static_cast<ptrdiff_t>(top - y) * stride + (left - x),
          stride);
  XDestroyImage(image);
  return true;
}

// What the window itself holds, as the server keeps it: under a compositing
// manager all of it, covered or not; on a plain server its part that shows.
// The program's callers keep the area inside the window and the screen.
bool NativeReadWindow(HWND handle, int x, int y, int width, int height, uint32_t* pixels,
                      int stride) {
  NativeWindow* window = LiveWindow(handle);
  X11Connection* server = X11IfOpen();
  if (window == nullptr || server == nullptr || pixels == nullptr || width <= 0 || height <= 0) {
    return false;
  }
  XImage* image = XGetImage(server->display, window->xid, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  CopyOut(*window->visual, *image, pixels, stride);
  XDestroyImage(image);
  return true;
}
