// The dialog window: its record and its procedure.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

// The state of a live dialog window; nullptr for any other window.
DialogState* DialogOf(HWND window);

// Calls the dialog procedure; false when the dialog is gone afterwards.
bool CallDialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
