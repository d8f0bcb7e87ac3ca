// The window under the pointer and the cursor on show; and the class
// icons, the other pictures a class gives its windows.
#pragma once

#include <X11/Xlib.h>

#include "platform/winapi.h"

struct NativeWindow;

// The pointer entered or left one of our windows.
void PointerEntered(NativeWindow& window);
void PointerLeft(NativeWindow& window);
// The pointer moved over a window that does not hold the capture: like the
// platform's default cursor handling, its class cursor comes back.
void PointerMovedOver(NativeWindow& window);
// The window is going away: the pointer is no longer over it.
void ForgetPointerWindow(NativeWindow& window);

// The X cursor of a cursor handle, made on first use; 0 when it has none.
Cursor XCursorOf(HCURSOR cursor);
// The window's class cursor, defined on it as its X cursor.
void DefineClassCursor(NativeWindow& window);

// The window's class icon as the property window managers show.
void ApplyClassIcon(NativeWindow& window);
