// The message box as a window of our own: caption as title, the icon, the
// wrapped text and an OK button that Enter, Escape, Space, a click and the
// close box press. Modal: its owner takes no input meanwhile, while timers
// and paints of every window go on.
#pragma once

#include "platform/winapi.h"

struct UiFont;

// Shows the box and returns IDOK once it is answered (or its owner is gone).
int RunMessageBox(const UiFont& font, HWND owner, const char* text, const char* caption, UINT type);
