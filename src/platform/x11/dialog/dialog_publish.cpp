/*
 * Writes a control's text and state as properties on its own X window, replacing what was there.
 * Nothing is remembered between calls, so a change to the text, the check mark or the focus shows
 * only after another call.
 */
#include "platform/x11/dialog/dialog_publish.h"

// Each control's window carries what the control shows: its text as
// _TAZU_CONTROL_TEXT and (id, checked, focused) as _TAZU_CONTROL_STATE.
#include <X11/Xatom.h>

#include "platform/x11/native_window.h"
#include "platform/x11/x11_connection.h"

void PublishControl(const DialogState& dialog, const DialogControl& control) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || control.window == nullptr || LiveWindow(control.window) == nullptr) return;
  const std::string& text = control.kind == ControlKind::kEdit ? control.edit.text : control.text;
  XChangeProperty(x->display, control.window->xid, x->atoms.control_text, x->atoms.utf8_string, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  bool focused =
      dialog.focus >= 0 && dialog.controls[static_cast<size_t>(dialog.focus)].get() == &control;
  // Xlib reads format 32 data as an array of C longs, even where a long has 64 bits, so an array
  // of int would be misread.
  long state[3] = {control.id, control.checked ? 1 : 0, focused ? 1 : 0};
  XChangeProperty(x->display, control.window->xid, x->atoms.control_state, XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(state), 3);
}
