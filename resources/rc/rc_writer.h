// The Windows resource script of the program, written from the same tables
// our own layer uses (src/platform/resources/), so that the Windows build
// and ours show the same menu and dialogs.
#pragma once

#include <string>
#include <string_view>

#include "platform/resources/ui_templates.h"

// The whole script: language, file resources, menus, dialogs.
std::string ResourceScriptText();

// A string literal of the script: quotes doubled, backslash, line feed and
// tab escaped.
std::string RcQuoted(std::string_view text);

// Style values as the names of the Win32 headers joined by " | "; bits no
// name covers are written in hexadecimal.
std::string ControlStyleText(ControlClass control_class, DWORD style);
std::string DialogStyleText(DWORD style);
std::string ExtendedStyleText(DWORD ex_style);
