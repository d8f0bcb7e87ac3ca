// The cat window's globals: its handle, the module instance, the menu and
// cursors loaded at start-up, and the open-once flags of the two dialogs.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

struct DialogNode;

extern HWND main_window;           // the cat window; null until created
extern HINSTANCE module_instance;  // loads every resource
extern HMENU popup_menu;           // first submenu of menu 105
extern HCURSOR drag_cursor;        // cursor 109, shown while the cat is held
extern HCURSOR saved_cursor;       // the cursor the drag cursor replaced
extern int32_t about_open;         // 1 while the About dialog exists
extern int32_t options_open;       // 1 while the Options dialog exists
extern DialogNode* dialog_list;    // open modeless dialogs, newest first
