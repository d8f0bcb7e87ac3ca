// The plain globals that every subsystem shares: the cat window and what was
// loaded for it at start-up, the screen, the image on show and the drag.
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

// The home work area: the cat's monitor without its panels. Read at
// start-up (the primary monitor), again when the desktop changes, and when
// the cat is carried onto another monitor.
extern int32_t screen_left;
extern int32_t screen_top;
extern int32_t screen_width;
extern int32_t screen_height;
extern int32_t display_scale;  // 1 to 4, set once at start-up: screen pixels per sheet pixel
extern int32_t frame_width;    // one sprite cell on screen, 50 by 50 times the scale
extern int32_t frame_height;
extern int32_t window_width;  // the cat window, equal to the frame size
extern int32_t window_height;
extern int32_t window_x;  // the cat window's top-left corner
extern int32_t window_y;
extern int32_t current_image;     // 0-based sheet cell on show
extern int32_t current_mirrored;  // 1 when it is drawn mirrored
extern int32_t halted;            // set once a failure was reported
extern int32_t dragging;          // 1 while the cat is held
extern int32_t hot_spot_x;        // where in the frame the cat was grabbed
extern int32_t hot_spot_y;
