// The caret of the focused edit box: shown at once and blinking anew after
// any change of text, caret, focus or activation; a timer runs only while
// the dialog is active with an edit box focused.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

void RestartCaret(DialogState& dialog);
void BlinkCaret(DialogState& dialog);
bool CaretShown(const DialogState& dialog);
