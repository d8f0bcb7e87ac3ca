// What the dialog manager's files share among themselves.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

// Controls: made from the template once the dialog window exists.
bool CreateControls(DialogState& dialog);
// A control's look changed: its box is painted again.
void InvalidateControl(DialogState& dialog, const DialogControl& control);

// Painting: the face and every control inside the window's invalid area.
void PaintDialogFace(DialogState& dialog);
void FreeDialogPaint(DialogState& dialog);

// Calls the dialog procedure; false when the dialog is gone afterwards.
bool CallDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// WM_COMMAND for `id`, as a click or a key gives it; false when the
// procedure destroyed the dialog.
bool SendDialogCommand(DialogState& dialog, int id);

// Focus and checks.
void FocusControl(DialogState& dialog, int index, bool select_all);
void CheckRadio(DialogState& dialog, int index);
void SetCheck(DialogState& dialog, DialogControl& control, bool checked);
// The control Tab (or Shift+Tab) and the arrows move the focus to; -1 or
// the focused control itself when there is nowhere to go.
int NextFocus(const DialogState& dialog, bool backward);
int NextRadio(const DialogState& dialog, bool backward);

// The caret of the focused edit box: shown at once and blinking anew after
// any change of text, caret, focus or activation; a timer runs only while
// the dialog is active with an edit box focused.
void RestartCaret(DialogState& dialog);
void BlinkCaret(DialogState& dialog);
bool CaretShown(const DialogState& dialog);

// The pointer left the dialog, or the dialog lost the keyboard: no hover.
void ClearHover(DialogState& dialog);
void SetDialogActive(DialogState& dialog, bool active);

// Input: the mouse over the dialog, and a key pressed in it.
void HandleDialogMouse(DialogState& dialog, UINT message, WPARAM wparam, LPARAM lparam);
void HandleDialogKey(DialogState& dialog, WPARAM key, LPARAM lparam);

// What the dialog shows, published on its controls' windows for whoever
// inspects them (tests, assistive tools).
void PublishControl(const DialogState& dialog, const DialogControl& control);

// The edit box's text area inside its border.
PixelBox EditTextArea(const DialogControl& control);
