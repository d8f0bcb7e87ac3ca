// Registered window classes, found by name when a window is created.
#pragma once

#include <deque>
#include <string>

#include "platform/winapi.h"

struct WindowClassRecord {
  std::string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON small_icon = nullptr;
  HCURSOR cursor = nullptr;
};

// Every class registered. A deque keeps records in place while more are
// added: windows point to them.
struct ClassTable {
  std::deque<WindowClassRecord> records;
};

const WindowClassRecord* FindWindowClass(const char* name);

// Registers one of the layer's own classes once; later calls find it.
const WindowClassRecord* LayerClass(const char* name, WNDPROC procedure);
