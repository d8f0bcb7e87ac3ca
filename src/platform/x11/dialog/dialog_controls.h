// A dialog's controls: made from the template, focused, checked, found.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

// Made from the template once the dialog window exists.
bool CreateControls(DialogState& dialog);
// A control's look changed: its box is painted again.
void InvalidateControl(DialogState& dialog, const DialogControl& control);

// The control and its dialog for a control's handle; nullptr otherwise.
DialogControl* ControlOf(HWND window);
DialogState* DialogOfControl(HWND window);

bool IsPushButton(const DialogControl& control);
bool IsDefaultButton(const DialogControl& control);

// Focus and checks.
void FocusControl(DialogState& dialog, int index, bool select_all);
void CheckRadio(DialogState& dialog, int index);
void SetCheck(DialogState& dialog, DialogControl& control, bool checked);
// The control Tab (or Shift+Tab) and the arrows move the focus to; -1 or
// the focused control itself when there is nowhere to go.
int NextFocus(const DialogState& dialog, bool backward);
int NextRadio(const DialogState& dialog, bool backward);

// The edit box's text area inside its border.
PixelBox EditTextArea(const DialogControl& control);
