/*
 * Computes the menu's geometry without touching a display. LayoutMenu stacks the rows from the top
 * down, and the hit test and the arrow keys then work on the rows it stored, so drawing and
 * picking agree as long as both use the same MenuGeometry. Rows are named by their index,
 * separators included, and -1 stands for no row.
 */
#include "platform/x11/menu_layout.h"

#include <algorithm>

#include "platform/x11/dpi_rules.h"

namespace {

constexpr int kVerticalPadding = 4;
constexpr int kRowPadding = 11;  // above and below the text, together
constexpr int kTextLeft = 28;
constexpr int kTextRight = 32;
constexpr int kSeparatorHeight = 9;
constexpr int kMinimumWidth = 140;

char KeyOf(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

// Counts the lead byte and the continuation bytes (10xxxxxx) after it, so that the underline
// covers a whole character: 2 for C3 A9.
int Utf8Length(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return static_cast<int>(end - at);
}

bool IsItem(const MenuGeometry& geometry, int row) {
  return row >= 0 && row < static_cast<int>(geometry.rows.size()) && !geometry.rows[row].separator;
}

}  // namespace

// "Save && E&xit" becomes "Save & Exit" with underline 8 and key 'X'. The first mark wins and
// later ones are only removed; an '&' that ends the caption stays as text.
MenuLabel ParseMenuCaption(std::string_view caption) {
  MenuLabel label;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && label.underline < 0) {
        label.underline = static_cast<int>(label.text.size());
        label.underline_length = Utf8Length(caption, i);
        label.key = KeyOf(caption[i]);
      }
    }
    label.text.push_back(caption[i]);
  }
  return label;
}

// At 96 dpi with a 15 pixel font, an item and a separator get tops 5 and 31 and heights 26 and 9,
// and the menu is 40 + 4 + 1 = 45 high. The font height comes in already scaled, so only the
// spacing goes through at().
MenuGeometry LayoutMenu(std::span<const MenuRowSpec> rows, int font_height, int dpi) {
  auto at = [dpi](int pixels) { return PixelsAtDpi(pixels, dpi); };
  MenuGeometry geometry;
  geometry.text_left = at(kTextLeft);
  int widest = 0;
  int top = kMenuBorder + at(kVerticalPadding);
  for (const MenuRowSpec& wanted : rows) {
    MenuRow row{wanted.separator, top,
                wanted.separator ? at(kSeparatorHeight) : font_height + at(kRowPadding)};
    if (!row.separator) widest = std::max(widest, wanted.label_width);
    geometry.rows.push_back(row);
    top += row.height;
  }
  geometry.width =
      std::max(at(kMinimumWidth), geometry.text_left + widest + at(kTextRight)) + 2 * kMenuBorder;
  geometry.height = top + at(kVerticalPadding) + kMenuBorder;
  return geometry;
}

int MenuRowAt(const MenuGeometry& geometry, int x, int y) {
  if (x < kMenuBorder || x >= geometry.width - kMenuBorder) return -1;
  for (size_t i = 0; i < geometry.rows.size(); ++i) {
    const MenuRow& row = geometry.rows[i];
    // Half-open ranges, so that a point where two rows meet belongs to the lower one.
    if (y >= row.top && y < row.top + row.height) return row.separator ? -1 : static_cast<int>(i);
  }
  return -1;
}

int NextMenuRow(const MenuGeometry& geometry, int current, int step) {
  int count = static_cast<int>(geometry.rows.size());
  if (count == 0) return -1;
  int row = current;
  // Starts just outside the end it moves from; going up from a plain -1 would miss the last row.
  if (row < 0) row = step > 0 ? -1 : count;
  for (int tried = 0; tried < count; ++tried) {
    // The second modulo mends C++'s negative remainder: of 4 rows, up from 0 is (-1 + 4) % 4 = 3.
    // After count steps the search is back at the current row, which is returned if it is the only
    // item.
    row = ((row + step) % count + count) % count;
    if (IsItem(geometry, row)) return row;
  }
  return -1;
}

KeyChoice MenuRowForKey(std::span<const MenuLabel> labels, int current, char key) {
  char wanted = KeyOf(key);
  KeyChoice choice;
  // Rows without a mnemonic have key 0 and would all match.
  if (wanted == 0) return choice;
  int count = static_cast<int>(labels.size());
  int matches = 0;
  for (int step = 1; step <= count; ++step) {
    // Begins after the current row and ends on it, so repeating a shared key walks through its
    // rows: with keys E, S, E and row 0 current, 'e' gives row 2, not chosen.
    int row = ((current < 0 ? -1 : current) + step + count) % count;
    if (labels[row].key != wanted) continue;
    if (matches++ == 0) choice.row = row;
  }
  choice.chosen = matches == 1;
  return choice;
}

void PlacePopup(int x, int y, int width, int height, const RECT& area, int& left, int& top) {
  left = x + width <= area.right ? x : x - width;
  top = y + height <= area.bottom ? y : y - height;
  // The inner max keeps clamp's bounds in order when the menu is larger than the area; its
  // top-left corner then stays in view.
  left = std::clamp(left, area.left, std::max(area.left, area.right - width));
  top = std::clamp(top, area.top, std::max(area.top, area.bottom - height));
}
