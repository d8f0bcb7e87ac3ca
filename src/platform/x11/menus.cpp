// LoadMenuA, GetSubMenu and DestroyMenu over the menu table.
#include "platform/x11/menus.h"

#include <algorithm>

#include "platform/fault/fault_injection.h"
#include "platform/resources/ui_templates.h"
#include "platform/x11/x11_layer.h"

namespace {

std::vector<NativeMenu*>& LoadedMenus() { return Layer().menus.loaded; }

// Copies the captions into strings the entries own, a null one as empty. No entry here gets a
// submenu, so menus are one level deep.
std::unique_ptr<NativeMenu> PopupOf(const MenuPopupTemplate& popup) {
  auto menu = std::make_unique<NativeMenu>();
  for (const MenuItemTemplate& item : popup.items) {
    MenuEntry entry;
    entry.separator = item.kind == kMenuSeparator;
    entry.id = item.id;
    entry.caption = item.caption ? item.caption : "";
    menu->entries.push_back(std::move(entry));
  }
  return menu;
}

// Win32 passes a resource number in place of the name pointer, as a value below 0x10000. Null and
// real string pointers give 0.
int MenuNumber(LPCSTR name) {
  auto value = reinterpret_cast<uintptr_t>(name);
  return value != 0 && value < 0x10000 ? static_cast<int>(value) : 0;
}

}  // namespace

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
  int number = MenuNumber(name);
  if (FaultShouldFailResource("LoadMenuA", number)) return nullptr;
  const MenuTemplate* table = FindMenuTemplate(number);
  if (table == nullptr) return nullptr;
  // A raw pointer, because the caller holds it as a handle; the loaded list keeps track of it
  // until DestroyMenu.
  auto* menu = new NativeMenu;
  menu->top_level = true;
  for (const MenuPopupTemplate& popup : table->popups) {
    MenuEntry entry;
    entry.caption = popup.caption ? popup.caption : "";
    entry.submenu = PopupOf(popup);
    menu->entries.push_back(std::move(entry));
  }
  LoadedMenus().push_back(menu);
  return menu;
}

// The result is borrowed from the loaded menu and dangles once that is destroyed. An entry without
// a submenu gives null, just as a bad position does.
HMENU GetSubMenu(HMENU menu, int position) {
  if (FaultShouldFail("GetSubMenu")) return nullptr;
  if (menu == nullptr || position < 0 || position >= static_cast<int>(menu->entries.size())) {
    return nullptr;
  }
  return menu->entries[position].submenu.get();
}

// Only a loaded menu is freed, with its pop-ups; a pop-up belongs to it.
BOOL DestroyMenu(HMENU menu) {
  std::vector<NativeMenu*>& menus = LoadedMenus();
  // Compares addresses without following them, so null or a handle already freed simply gives
  // FALSE.
  auto found = std::find(menus.begin(), menus.end(), menu);
  if (found == menus.end()) return FALSE;
  menus.erase(found);
  delete menu;
  return TRUE;
}
