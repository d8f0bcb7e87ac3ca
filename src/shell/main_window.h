// The cat window's procedure: each message handed to the part that deals
// with it.
#pragma once

#include "platform/winapi.h"

inline constexpr char kCatWindowClass[] = "TazuWClass";
// The cat window's one timer: its tick.
inline constexpr UINT_PTR kTickTimer = 1;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
