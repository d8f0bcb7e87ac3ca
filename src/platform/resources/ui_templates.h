// The pop-up menu and the dialog templates as plain tables, the one place
// they are written down: our window layer builds its menu and dialogs from
// them, and tazu-rc writes the Windows resource script from them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/winapi.h"

enum MenuItemKind : uint8_t { kMenuCommand, kMenuSeparator };

struct MenuItemTemplate {
  MenuItemKind kind;
  UINT id;              // the command sent as WM_COMMAND; 0 for a separator
  const char* caption;  // '&' marks the mnemonic; "" for a separator
};

struct MenuPopupTemplate {
  const char* caption;
  std::span<const MenuItemTemplate> items;
};

// A menu bar of pop-ups; the program shows only a pop-up's items.
struct MenuTemplate {
  int number;
  std::span<const MenuPopupTemplate> popups;
};

// The predefined window classes of dialog controls.
enum ControlClass : uint8_t { kButtonControl, kEditControl, kStaticControl };

// The id of controls that no code addresses (labels, frames, pictures).
inline constexpr int kNoControlId = -1;

// Positions and sizes are in dialog units. Styles are the Win32 values:
// WS_* with the BS_*, ES_* or SS_* values of the control's class.
struct DialogControlTemplate {
  int id;
  ControlClass control_class;
  const char* caption;  // "" when the control has none
  int bitmap;           // SS_BITMAP: the bitmap resource shown; 0 otherwise
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  DWORD style;
  DWORD ex_style;
};

// Controls are in template order, which is also the tab order. The style
// carries DS_SETFONT, as a compiled template with a font does.
struct DialogTemplate {
  int number;
  const char* title;
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  const char* font_name;
  int font_points;
  DWORD style;
  DWORD ex_style;
  std::span<const DialogControlTemplate> controls;
};

// nullptr when the program has no menu or dialog of that number.
const MenuTemplate* FindMenuTemplate(int number);
const DialogTemplate* FindDialogTemplate(int number);

// All of them, in order of number.
std::span<const MenuTemplate> MenuTemplates();
std::span<const DialogTemplate> DialogTemplates();
