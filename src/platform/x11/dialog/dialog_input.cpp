/*
 * Turns mouse and key messages into changes of focus, text and checks, and into WM_COMMAND for the
 * dialog procedure. Mouse messages are matched to a control by position, and a button acts only
 * when pressed and released on the same control. Keys reach IsDialogMessageA, go to a focused edit
 * box first, and then to the dialog's own keys. Both paths end in SendDialogCommand, after which
 * the dialog may no longer exist, so the command comes last. The hot, pressed and selecting fields
 * carry the mouse's state from one message to the next.
 */
#include "platform/x11/dialog/dialog_input.h"

// The mouse and the keyboard in a dialog: clicks on buttons, radio buttons
// and edit boxes, and the platform's dialog keys (IsDialogMessageA).
#include <X11/Xlib.h>

#include "platform/x11/clipboard.h"
#include "platform/x11/cursors.h"
#include "platform/x11/dialog/dialog_caret.h"
#include "platform/x11/dialog/dialog_controls.h"
#include "platform/x11/dialog/dialog_publish.h"
#include "platform/x11/dialog/dialog_window.h"
#include "platform/x11/key_codes.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/native_window.h"
#include "platform/x11/queued_messages.h"
#include "platform/x11/ui_text.h"
#include "platform/x11/x11_connection.h"

namespace {

struct Modifiers {
  bool shift = false;
  bool control = false;
};

// The keys held now, as the server has them: a key message carries none.
Modifiers HeldModifiers() {
  X11Connection* x = X11IfOpen();
  // Without a connection no modifier counts as held.
  if (x == nullptr) return {};
  Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x_in = 0, y_in = 0;
  unsigned int mask = 0;
  XQueryPointer(x->display, x->root, &root, &child, &root_x, &root_y, &x_in, &y_in, &mask);
  return {(mask & ShiftMask) != 0, (mask & ControlMask) != 0};
}

DialogControl* Focused(DialogState& dialog) {
  if (dialog.focus < 0) return nullptr;
  return dialog.controls[static_cast<size_t>(dialog.focus)].get();
}

bool Usable(const DialogControl& control) {
  return (control.style & WS_VISIBLE) && !(control.style & WS_DISABLED);
}

bool Clickable(const DialogControl& control) {
  return Usable(control) &&
         (control.kind == ControlKind::kPushButton || control.kind == ControlKind::kRadio ||
          control.kind == ControlKind::kEdit);
}

// Controls first in the template lie on top.
int ControlAt(const DialogState& dialog, int x, int y) {
  // Only clickable controls are tested, so a group box or a text lying over a button doesn't hide
  // it. Returns -1 when there is none at this point.
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = *dialog.controls[i];
    if (Clickable(control) && control.box.Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

// Hover shows only on the dialog that has the keyboard, as nothing else
// there answers the pointer while a box it owns is up.
void SetHot(DialogState& dialog, int index) {
  // Edit boxes have no hover look, so being over one counts as being over nothing.
  if (index >= 0 && dialog.controls[static_cast<size_t>(index)]->kind == ControlKind::kEdit) {
    index = -1;
  }
  if (!dialog.active) index = -1;
  // Pointer moves within one control end here and cause no repaint.
  if (index == dialog.hot) return;
  if (dialog.hot >= 0) InvalidateControl(dialog, *dialog.controls[static_cast<size_t>(dialog.hot)]);
  dialog.hot = index;
  if (index >= 0) InvalidateControl(dialog, *dialog.controls[static_cast<size_t>(index)]);
}

// Every edit to the text, caret or selection made in this code ends here. Scrolling comes before
// the repaint, so that the box is drawn with the caret already in view.
void EditChanged(DialogState& dialog, DialogControl& control) {
  EditScrollToCaret(control.edit, EditTextArea(control).width, UiMeasure(*dialog.font));
  RestartCaret(dialog);
  InvalidateControl(dialog, control);
  PublishControl(dialog, control);
}

void PlaceCaretAt(DialogState& dialog, DialogControl& control, int x, bool extend) {
  // The position is taken relative to the text area: with the area at x 13, a click at x 40 is 27
  // pixels in. During a drag it can be negative.
  int inside = x - EditTextArea(control).x;
  EditPlaceCaret(control.edit, EditIndexAtX(control.edit, inside, UiMeasure(*dialog.font)), extend);
  EditChanged(dialog, control);
}

void Click(DialogState& dialog, int index) {
  DialogControl& control = *dialog.controls[static_cast<size_t>(index)];
  // The mark moves before the command goes out, so the procedure already reads the new choice.
  // Nothing may touch the dialog after the command, since the procedure can destroy it.
  if (control.kind == ControlKind::kRadio) CheckRadio(dialog, index);
  SendDialogCommand(dialog, control.id);
}

void PressDown(DialogState& dialog, int index, int x, bool double_click) {
  DialogControl& control = *dialog.controls[static_cast<size_t>(index)];
  FocusControl(dialog, index, false);
  // With the mouse captured, the release reaches the dialog even when the button comes up outside
  // it; Release depends on that to clear the pressed state.
  SetCapture(dialog.window);
  if (control.kind != ControlKind::kEdit) {
    dialog.pressed = index;
    InvalidateControl(dialog, control);
    return;
  }
  if (double_click) {
    // A double click selects the whole text and starts no drag, so moving the mouse before the
    // release doesn't undo the selection.
    EditSelectAll(control.edit);
    EditChanged(dialog, control);
    return;
  }
  dialog.selecting = true;
  // Drops the caret without extending, which makes this the fixed end of a selection that later
  // moves extend.
  PlaceCaretAt(dialog, control, x, false);
}

void Release(DialogState& dialog, int index) {
  // The pressed state and the capture are cleared before Click, because the command may destroy
  // the dialog or show another box that needs the mouse.
  int pressed = dialog.pressed;
  dialog.pressed = -1;
  dialog.selecting = false;
  if (CapturedWindow() == dialog.window) ReleaseCapture();
  if (pressed < 0) return;
  InvalidateControl(dialog, *dialog.controls[static_cast<size_t>(pressed)]);
  // Pressing control 2 and letting go over control 3, or over none (-1), sends no command.
  if (pressed == index) Click(dialog, pressed);
}

bool EditKeyOf(WPARAM key, EditKey* edit_key) {
  switch (key) {
    case VK_LEFT:
      *edit_key = EditKey::kLeft;
      return true;
    case VK_RIGHT:
      *edit_key = EditKey::kRight;
      return true;
    case VK_HOME:
      *edit_key = EditKey::kHome;
      return true;
    case VK_END:
      *edit_key = EditKey::kEnd;
      return true;
    case VK_BACK:
      *edit_key = EditKey::kBackspace;
      return true;
    case VK_DELETE:
      *edit_key = EditKey::kDelete;
      return true;
    default:
      return false;
  }
}

// Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+A in an edit box; true when it was one.
bool EditShortcut(DialogState& dialog, DialogControl& edit, WPARAM key) {
  // Letter keys are compared in upper case because virtual key codes for letters are the capitals,
  // whatever Shift says.
  if (key == 'A') {
    EditSelectAll(edit.edit);
  } else if (key == 'C' || key == 'X') {
    // With nothing selected the clipboard keeps its contents, but the key still counts as handled.
    if (!EditHasSelection(edit.edit)) return true;
    CopyToClipboard(EditSelection(edit.edit));
    if (key == 'X') EditReplaceSelection(edit.edit, "");
  } else if (key == 'V') {
    EditReplaceSelection(edit.edit, PasteFromClipboard());
  } else {
    return false;
  }
  EditChanged(dialog, edit);
  return true;
}

bool EditTyping(DialogState& dialog, DialogControl& edit, WPARAM key, LPARAM lparam,
                Modifiers held) {
  // With Ctrl held nothing is typed and the caret keys don't act: a combination that is no
  // shortcut is left to DialogKey.
  if (held.control) return EditShortcut(dialog, edit, key);
  EditKey edit_key;
  if (EditKeyOf(key, &edit_key)) {
    EditPressKey(edit.edit, edit_key, held.shift);
    EditChanged(dialog, edit);
    return true;
  }
  unsigned char typed = TypedCharacter(lparam);
  // Only printable ASCII is typed, from the space to the tilde. Other keys return false, so that
  // the dialog can still use them.
  if (typed < 0x20 || typed > 0x7E) return false;
  char text[1] = {static_cast<char>(typed)};
  EditReplaceSelection(edit.edit, std::string_view(text, 1));
  EditChanged(dialog, edit);
  return true;
}

// Enter presses the focused push button, else the default one (IDOK
// when the template has none).
int EnterCommand(DialogState& dialog) {
  DialogControl* focused = Focused(dialog);
  // A focused push button wins over the default one; with a radio button or an edit box focused,
  // Enter goes to the default button.
  if (focused != nullptr && IsPushButton(*focused)) return focused->id;
  for (const auto& control : dialog.controls) {
    if (IsDefaultButton(*control)) return control->id;
  }
  return IDOK;
}

void MoveInRadioGroup(DialogState& dialog, bool backward) {
  int next = NextRadio(dialog, backward);
  // A group with nowhere to go sends no command, so an arrow key there has no effect.
  if (next < 0 || next == dialog.focus) return;
  // Moving by arrow also chooses: the button reached is checked and its command sent, as if it had
  // been clicked. Focus goes first because the command may end the dialog.
  FocusControl(dialog, next, false);
  Click(dialog, next);
}

void DialogKey(DialogState& dialog, WPARAM key, Modifiers held) {
  DialogControl* focused = Focused(dialog);
  bool radio = focused != nullptr && focused->kind == ControlKind::kRadio;
  if (key == VK_TAB) {
    int next = NextFocus(dialog, held.shift);
    // Tab selects the whole text of an edit box it enters, so typing replaces it. A mouse press
    // passes false here, as it places the caret itself.
    if (next >= 0) FocusControl(dialog, next, true);
  } else if (key == VK_RETURN) {
    SendDialogCommand(dialog, EnterCommand(dialog));
  } else if (key == VK_ESCAPE) {
    SendDialogCommand(dialog, IDCANCEL);
  } else if (key == VK_SPACE && focused != nullptr && focused->kind != ControlKind::kEdit) {
    Click(dialog, dialog.focus);
  } else if (radio && (key == VK_UP || key == VK_LEFT || key == VK_DOWN || key == VK_RIGHT)) {
    MoveInRadioGroup(dialog, key == VK_UP || key == VK_LEFT);
  }
}

}  // namespace

// Moving into one of the controls' own windows is no leaving; neither is
// what a grab makes up.
bool LeavesTheDialog(const XCrossingEvent& event) {
  return event.mode == NotifyNormal && event.detail != NotifyInferior;
}

// Focus passing to or from the dialog itself counts; the pointer's own
// notices (while the focus follows the pointer root) and moves between
// the dialog and its children do not change whether it has the keyboard.
bool ChangesActivity(const XFocusChangeEvent& event) {
  // These details describe the pointer or the root window, not the dialog.
  if (event.detail == NotifyPointer || event.detail == NotifyPointerRoot ||
      event.detail == NotifyDetailNone) {
    return false;
  }
  // With NotifyInferior the other party is a child window. FocusIn then means that the keyboard
  // came back from a child to the dialog, which counts; FocusOut means that it only went down to a
  // child, which doesn't.
  return event.type == FocusIn || event.detail != NotifyInferior;
}

void ClearHover(DialogState& dialog) { SetHot(dialog, -1); }

void SetDialogActive(DialogState& dialog, bool active) {
  // A repeated focus notice stops here, so it doesn't start the caret's blink anew.
  if (dialog.active == active) return;
  dialog.active = active;
  if (!active) ClearHover(dialog);
  RestartCaret(dialog);
  // The caret comes or goes with the keyboard.
  if (dialog.focus >= 0)
    InvalidateControl(dialog, *dialog.controls[static_cast<size_t>(dialog.focus)]);
}

void NoteDialogLeft(NativeWindow& window, const XCrossingEvent& event) {
  if (DialogOf(&window) != nullptr && LeavesTheDialog(event)) {
    // Queued, not handled at once: moves already waiting in the queue would otherwise set the
    // hover again after it was cleared.
    QueueInputMessage(&window, kPointerLeftMessage, 0, 0);
  }
}

void NoteDialogFocus(NativeWindow& window, const XFocusChangeEvent& event) {
  DialogState* dialog = DialogOf(&window);
  if (dialog != nullptr && ChangesActivity(event)) SetDialogActive(*dialog, event.type == FocusIn);
}

void HandleDialogMouse(DialogState& dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The halves are signed: while the mouse is captured it can be left of or above the dialog. A
  // low word of 0xFFFB is -5, not 65531.
  int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lparam)));
  int y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lparam)));
  int index = ControlAt(dialog, x, y);
  if (message == WM_MOUSEMOVE) {
    SetHot(dialog, index);
    DialogControl* focused = Focused(dialog);
    // A press in an edit box sets selecting and focuses that box, so the drag extends the
    // selection there even when the pointer is outside it.
    if (dialog.selecting && (wparam & MK_LBUTTON) && focused)
      PlaceCaretAt(dialog, *focused, x, true);
    return;
  }
  if (message == WM_LBUTTONUP) {
    Release(dialog, index);
    return;
  }
  // Whatever is neither a move nor a release counts as a press. On a button, the second press of a
  // double click works like any other.
  if (index >= 0) PressDown(dialog, index, x, message == WM_LBUTTONDBLCLK);
}

void HandleDialogKey(DialogState& dialog, WPARAM key, LPARAM lparam) {
  Modifiers held = HeldModifiers();
  DialogControl* focused = Focused(dialog);
  // Tab, Enter and Escape skip the edit box, so they work the same wherever the focus is. A key
  // the box declines falls through to DialogKey.
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE && focused != nullptr &&
      focused->kind == ControlKind::kEdit && EditTyping(dialog, *focused, key, lparam, held)) {
    return;
  }
  DialogKey(dialog, key, held);
}

bool SendDialogCommand(DialogState& dialog, int id) {
  // The handle is copied first, because the dialog's state may be gone once the procedure returns.
  // After the call only the handle is used.
  HWND handle = dialog.window;
  HWND control = nullptr;
  for (const auto& c : dialog.controls) {
    if (c->id == id) control = c->window;
  }
  // The id fills the low word and the high word stays 0, which is BN_CLICKED. The cut to 16 bits
  // keeps an id of -1 from spilling into the high word.
  if (!CallDialogProcedure(handle, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)),
                           reinterpret_cast<LPARAM>(control))) {
    return false;
  }
  // A message box shown meanwhile took the keyboard; it comes back here.
  NativeWindow* window = LiveWindow(handle);
  X11Connection* x = X11IfOpen();
  // X reports an error when the focus is set to a window that isn't viewable, so a dialog hidden
  // by its procedure is left alone.
  if (x != nullptr && window != nullptr && window->mapped) {
    XSetInputFocus(x->display, window->xid, RevertToParent, CurrentTime);
  }
  return true;
}

// Keys for the dialog or one of its controls are the dialog's; everything
// else goes on to the window's procedure.
BOOL IsDialogMessageA(HWND handle, MSG* message) {
  DialogState* dialog = DialogOf(handle);
  if (dialog == nullptr || message == nullptr) return FALSE;
  bool ours = message->hwnd == handle || DialogOfControl(message->hwnd) == dialog;
  if (!ours) return FALSE;
  if (message->message == WM_KEYDOWN) {
    HandleDialogKey(*dialog, message->wParam, message->lParam);
    // Returns without looking at the dialog again, since the key may have closed it.
    return TRUE;
  }
  // Key releases and characters are swallowed too, as the key press has already done the work.
  // Other messages, such as the caret's timer, return FALSE and must be dispatched as usual.
  return message->message == WM_KEYUP || message->message == WM_CHAR ? TRUE : FALSE;
}
