// The About dialog: the logo, the photograph, the credits and the
// film-strip scene, which runs on the dialog's own timer.
#pragma once

#include "platform/winapi.h"

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Creates the modeless dialog from template 104, owned by `owner`. The
// procedure raises about_open while it initialises.
void CreateAboutDialog(HWND owner);
