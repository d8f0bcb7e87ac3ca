/*
 * Defines the shared globals with the values that hold until start-up fills them: null handles, an
 * empty dialog list, zero sizes and a scale of 1. A null main_window therefore means no window
 * exists yet.
 */
#include "base/shared_state.h"

HWND main_window = nullptr;
HINSTANCE module_instance = nullptr;
HMENU popup_menu = nullptr;
HCURSOR drag_cursor = nullptr;
HCURSOR saved_cursor = nullptr;
int32_t about_open = 0;
int32_t options_open = 0;
DialogNode* dialog_list = nullptr;

int32_t screen_left = 0;
int32_t screen_top = 0;
int32_t screen_width = 0;
int32_t screen_height = 0;
int32_t display_scale = 1;
int32_t frame_width = 0;
int32_t frame_height = 0;
int32_t window_width = 0;
int32_t window_height = 0;
int32_t window_x = 0;
int32_t window_y = 0;
int32_t current_image = 0;
int32_t current_mirrored = 0;
int32_t halted = 0;
int32_t dragging = 0;
int32_t hot_spot_x = 0;
int32_t hot_spot_y = 0;
