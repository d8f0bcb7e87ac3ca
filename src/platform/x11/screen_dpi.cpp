/*
 * Answers how dense the screen's pixels are, to GetDeviceCaps among others. The first ScreenDpi
 * call that gets a connection asks the server and keeps the answer in the layer's text state;
 * later calls return that number without a request.
 */
#include "platform/x11/screen_dpi.h"

#include <X11/Xatom.h>

#include <string>

#include "platform/winapi.h"
#include "platform/x11/dpi_rules.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

constexpr long kLargestResources = 1 << 20;  // in 32-bit units, as XGetWindowProperty counts

std::string RootResources(X11Connection& x) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x.display, x.root, XA_RESOURCE_MANAGER, 0, kLargestResources, False,
                         XA_STRING, &type, &format, &count, &after, &data) != Success) {
    return {};
  }
  std::string text;
  // A property that is not set comes back with type None, so the text stays empty; with format 8,
  // count is in bytes.
  if (data != nullptr && type == XA_STRING && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

int ReadDpi(X11Connection& x) {
  if (const int dpi = DpiFromResources(RootResources(x)); dpi > 0) return dpi;
  const int dpi =
      DpiFromSize(DisplayWidth(x.display, x.screen), DisplayWidthMM(x.display, x.screen));
  return dpi > 0 ? dpi : kUsualDpi;
}

}  // namespace

int ScreenDpi() {
  int& kept = Layer().text.dpi;
  if (kept > 0) return kept;
  X11Connection* x = X11Open();
  // The fallback is not kept, so a later call that gets a connection still reads the real value.
  if (x == nullptr) return kUsualDpi;
  kept = ReadDpi(*x);
  return kept;
}

// Every context is on the one screen; only the pixel density is asked for.
int GetDeviceCaps(HDC, int index) {
  return index == LOGPIXELSX || index == LOGPIXELSY ? ScreenDpi() : 0;
}
