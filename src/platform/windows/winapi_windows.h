// The system's own Win32 declarations, with the desktop window manager's
// (desktop composition) beside them.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <dwmapi.h>
