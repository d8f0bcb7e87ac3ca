// The pop-up menu as plain geometry: captions with their & mnemonics, the
// rows' places, which row a point or a key picks, where the menu stands.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winapi.h"

struct MenuLabel {
  std::string text;    // the caption without its & marks
  int underline = -1;  // byte offset of the underlined character, or -1
  int underline_length = 0;
  char key = 0;  // the mnemonic as an upper-case ASCII letter or digit, or 0
};

// "&Exit" shows "Exit" with the E underlined; "&&" is a plain '&'.
MenuLabel ParseMenuCaption(std::string_view caption);

struct MenuRow {
  bool separator = false;
  int top = 0;
  int height = 0;
};

struct MenuGeometry {
  int width = 0;
  int height = 0;
  int text_left = 0;  // where the labels start inside a row
  std::vector<MenuRow> rows;
};

inline constexpr int kMenuBorder = 1;

struct MenuRowSpec {
  bool separator = false;
  int label_width = 0;  // the label's width in pixels; 0 for a separator
};

// Rows in order; `font_height` is the line height of the menu's font. The
// spacing is measured at 96 dpi and grows with `dpi`, as the font does.
MenuGeometry LayoutMenu(std::span<const MenuRowSpec> rows, int font_height, int dpi = 96);

// The item row at a point in the menu's coordinates; -1 outside the rows
// or on a separator.
int MenuRowAt(const MenuGeometry& geometry, int x, int y);

// The next item row from `current` in `step` (+1 down, -1 up), wrapping
// and skipping separators; from -1 the first (or last) item. -1 if none.
int NextMenuRow(const MenuGeometry& geometry, int current, int step);

struct KeyChoice {
  int row = -1;         // the row the key selects, or -1
  bool chosen = false;  // true when it is the only one with that key
};

// A letter or digit typed in the open menu (any case).
KeyChoice MenuRowForKey(std::span<const MenuLabel> labels, int current, char key);

// The menu's top-left corner for a menu asked for at (x, y): there if it
// fits, otherwise to the left of or above the point, never outside `area`
// (the work area of the point's monitor).
void PlacePopup(int x, int y, int width, int height, const RECT& area, int& left, int& top);
