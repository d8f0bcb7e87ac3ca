// Making and ending native windows.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/style_hints.h"

struct NativeWindow;
struct WindowClassRecord;

struct WindowSpec {
  const WindowClassRecord* window_class = nullptr;
  DWORD ex_style = 0;
  const char* title = "";
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  HWND owner = nullptr;
  // The layer's own windows: boxes are dialogs, menus pop up unmanaged.
  WindowRole role = WindowRole::kNormal;
  bool override_redirect = false;
  void* internal = nullptr;
};

// Creates the window, sends WM_CREATE and shows it if WS_VISIBLE asks;
// nullptr without a display or when WM_CREATE refuses.
HWND CreateNativeWindow(const WindowSpec& request);

// The window goes on as an unmanaged (override-redirect) one, as the pop-up
// menu is, where the program put it. A manager keeps what it has framed
// even after the window is withdrawn (weston's does), so the window gets a
// new X window of its own with the same shape, properties and cursor; the
// old one, destroyed, ends the manager's frame the ordinary way.
void ShowUnmanaged(NativeWindow& window);
