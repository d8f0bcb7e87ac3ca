/*
 * Storage for the window-side globals; handles and the list start null, flags zero.
 */
#include "shell/shell_state.h"

HWND main_window = nullptr;
HINSTANCE module_instance = nullptr;
HMENU popup_menu = nullptr;
HCURSOR drag_cursor = nullptr;
HCURSOR saved_cursor = nullptr;
int32_t about_open = 0;
int32_t options_open = 0;
DialogNode* dialog_list = nullptr;
