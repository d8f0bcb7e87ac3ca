// Where the parts of a message box go, from the text's measured size: the
// icon and the text on a white field, the OK button on a grey band below.
#pragma once

#include "platform/winapi.h"

struct BoxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// At 96 dpi; the box grows with the dpi, as its font does.
inline constexpr int kBoxIconSize = 32;
inline constexpr int kBoxTextMaxWidth = 420;  // lines wrap beyond this

struct BoxMetrics {
  int text_width;   // the widest wrapped line
  int line_count;   // at least 1
  int line_height;  // font ascent + descent (+ leading)
  int button_label_width;
  bool has_icon;
  int dpi = 96;  // the spacing, the icon and the button grow with it
};

struct BoxLayout {
  int width = 0;
  int height = 0;
  BoxRect icon;
  BoxRect text;      // the first line's top is text.y
  int band_top = 0;  // the grey band holding the button
  BoxRect button;
};

BoxLayout LayoutMessageBox(const BoxMetrics& metrics);
// The icon's side in pixels at `dpi`.
int BoxIconSize(int dpi);

// The top-left corner that centres a box in `area` (a monitor's work area),
// its corner kept inside it.
void CentreInArea(int width, int height, const RECT& area, int& x, int& y);
