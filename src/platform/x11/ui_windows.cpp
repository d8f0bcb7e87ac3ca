#include "platform/x11/ui_windows.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/gdi/window_context.h"
#include "platform/posix/working_set.h"
#include "platform/x11/dialog/dialog_font.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

// Xlib's own: the buffer it keeps for reformatting images (a partial
// XPutImage of a dialog's pictures) is handed over, detached from the
// display, and Xlib starts without one.
extern "C" char* _XAllocTemp(Display* display, unsigned long bytes);

namespace {

void FreeImageScratch() {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  std::free(_XAllocTemp(x->display, 0));
}

}  // namespace

void UiWindowOpened() {
  ++Layer().text.open_windows;
  PutOffWorkingSetTrim();  // until the last has closed
}

void UiWindowClosed() {
  int& open = Layer().text.open_windows;
  if (open <= 0 || --open > 0) return;
  CloseDialogFonts();
  CloseUiFont();
  FreeSpareContextBuffers();
  FreeImageScratch();
  TrimWorkingSetSoon();
}
