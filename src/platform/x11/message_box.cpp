// MessageBoxA alone in its file: tests link a recording stand-in instead.
#include <cstdio>

#include "platform/x11/message_box_window.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/ui_windows.h"

// Without a display (or any font) the message still reaches the user, on
// standard error.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  UiWindowOpened();
  const UiFont* font = OpenUiFont();
  if (font == nullptr) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "Tazu", text ? text : "");
    std::fflush(stderr);
  } else {
    RunMessageBox(*font, owner, text, caption, type);
  }
  UiWindowClosed();
  return IDOK;
}
