/*
 * Turns font measurements into base units and template lengths into pixels.
 */
#include "platform/x11/dialog/dialog_units.h"

#include <algorithm>

DialogBaseUnits BaseUnitsOf(int alphabet_width, int font_height) {
  // Adding half the divisor rounds to nearest: a width of 390 gives (390 + 26) / 52 = 8.
  int average = (std::max(0, alphabet_width) + kBaseUnitLetters / 2) / kBaseUnitLetters;
  return {std::max(1, average), std::max(1, font_height)};
}

// Multiplying first keeps the fraction until the end: 7 units at base 6 give 42 / 4 = 10.
int HorizontalPixels(int units, DialogBaseUnits base) { return units * base.x / 4; }
int VerticalPixels(int units, DialogBaseUnits base) { return units * base.y / 8; }

PixelBox UnitsToPixels(int x, int y, int width, int height, DialogBaseUnits base) {
  return {HorizontalPixels(x, base), VerticalPixels(y, base), HorizontalPixels(width, base),
          VerticalPixels(height, base)};
}
