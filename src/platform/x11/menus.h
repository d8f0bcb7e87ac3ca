// Menus built from the program's menu table. A loaded menu owns its pop-ups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/winapi.h"

struct NativeMenu;

struct MenuEntry {
  bool separator = false;
  UINT id = 0;
  std::string caption;  // with its & mnemonic mark
  std::unique_ptr<NativeMenu> submenu;
};

struct NativeMenu {
  std::vector<MenuEntry> entries;
  bool top_level = false;  // made by LoadMenuA; DestroyMenu frees these
};

// The menus LoadMenuA made and DestroyMenu has not freed.
struct MenuTable {
  std::vector<NativeMenu*> loaded;
};
