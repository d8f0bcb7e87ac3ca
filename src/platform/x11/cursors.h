// The window under the pointer and the cursor on show; and the class
// icons, the other pictures a class gives its windows.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/resources/resource_table.h"
#include "platform/winapi.h"

struct NativeWindow;

// What HCURSOR and HICON point to: one cursor or icon resource, known to
// decode. Its pictures are decoded again from the resource where they are
// used (the X cursor made, a window given its icon) and dropped after: they
// would otherwise stay on the heap for the program's life.
struct NativeCursor {
  int number = 0;
  ResourceType type = kCursorGroupResource;
  Cursor xcursor = 0;  // made when first shown
};

// Cursors and icons are loaded once per resource and shared, as the
// platform shares them.
struct CursorSet {
  std::vector<std::unique_ptr<NativeCursor>> loaded;
  HCURSOR current = nullptr;
  NativeWindow* pointer_window = nullptr;  // ours, under the pointer
  Cursor edit_cursor = 0;                  // the edit controls' text cursor, made on first use
};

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
