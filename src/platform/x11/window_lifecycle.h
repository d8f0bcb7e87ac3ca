// Making and ending native windows.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/style_hints.h"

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
