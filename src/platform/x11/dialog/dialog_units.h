// Dialog units: a template's lengths scaled by its font, so a layout keeps
// its proportions whatever font the desktop gives us. A horizontal unit is
// a quarter of the font's average character width, a vertical one an
// eighth of its height.
#pragma once

// The letters whose average width is the font's character width.
inline constexpr char kBaseUnitAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr int kBaseUnitLetters = 52;

struct DialogBaseUnits {
  int x = 0;  // average character width in pixels
  int y = 0;  // font height in pixels
};

// From the width of kBaseUnitAlphabet and the font's height; the average
// is rounded to the nearest pixel, never below 1.
DialogBaseUnits BaseUnitsOf(int alphabet_width, int font_height);

struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

int HorizontalPixels(int units, DialogBaseUnits base);
int VerticalPixels(int units, DialogBaseUnits base);
PixelBox UnitsToPixels(int x, int y, int width, int height, DialogBaseUnits base);
