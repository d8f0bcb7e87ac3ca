// Synthetic input through xdotool, as a user would give it.
#pragma once

#include <string>

#include "desktop_session.h"

bool MovePointer(DesktopSession& desktop, int x, int y);
bool PressButton(DesktopSession& desktop, int button);
bool ReleaseButton(DesktopSession& desktop, int button);
bool ClickButton(DesktopSession& desktop, int button, int repeat = 1);
// A key by its X name ("Return", "Escape", "c"), to the focused window.
bool PressKey(DesktopSession& desktop, const std::string& key);
