// X key symbols as Win32 virtual keys, and where a key message keeps the
// character it types.
#pragma once

#include "platform/winapi.h"

// 0 for keys the program has no use for.
WPARAM VirtualKeyOf(unsigned long keysym);

// WM_KEYDOWN's lParam: the usual repeat count 1 and scan code (the X key
// code) in the low 32 bits; the typed character (Latin-1, 0 for none) in
// the high half, which Win32 leaves zero, so that TranslateMessage needs no
// keyboard state of its own.
LPARAM PackKeyParam(unsigned int keycode, unsigned char typed);
unsigned char TypedCharacter(LPARAM key_param);
