// The Options dialog: shows the saved settings, checks what the user typed
// and saves it for the next start. The running cat is never changed.
#pragma once

#include "platform/winapi.h"

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Creates the modeless dialog from template 113, owned by `owner`. The
// procedure raises options_open while it initialises.
void CreateOptionsDialog(HWND owner);
