// The menu's two dialog commands. Each dialog is opened at most once: its
// procedure raises the open flag while it initialises and lowers it when it
// closes, so a second command while it is open does nothing.
#pragma once

#include "platform/winapi.h"

void OpenAboutDialog(HWND owner);
void OpenOptionsDialog(HWND owner);
