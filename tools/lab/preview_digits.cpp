/*
 * Draws decimal numbers from a small built-in bitmap font. DrawNumber walks the number's digits
 * from left to right and DrawDigit paints each set bit as a filled square, leaving the background
 * untouched.
 */
#include "lab/preview_digits.h"

#include <array>
#include <string>

namespace {

// Each row of a glyph in three bits, the leftmost pixel in the highest bit.
constexpr std::array<std::array<uint8_t, kDigitHeight>, 10> kGlyphs = {{
    {0b111, 0b101, 0b101, 0b101, 0b111},  // 0
    {0b010, 0b110, 0b010, 0b010, 0b111},  // 1
    {0b111, 0b001, 0b111, 0b100, 0b111},  // 2
    {0b111, 0b001, 0b011, 0b001, 0b111},  // 3
    {0b101, 0b101, 0b111, 0b001, 0b001},  // 4
    {0b111, 0b100, 0b111, 0b001, 0b111},  // 5
    {0b111, 0b100, 0b111, 0b101, 0b111},  // 6
    {0b111, 0b001, 0b010, 0b010, 0b010},  // 7
    {0b111, 0b101, 0b111, 0b101, 0b111},  // 8
    {0b111, 0b101, 0b111, 0b001, 0b111},  // 9
}};

void DrawDigit(Picture& picture, int32_t x, int32_t y, int digit, int32_t scale, uint32_t colour) {
  for (int32_t row = 0; row < kDigitHeight; ++row) {
    for (int32_t column = 0; column < kDigitWidth; ++column) {
      // Column 0 tests bit 2 and column 2 tests bit 0, so the row 0b110 paints the left and middle
      // pixels.
      if ((kGlyphs[digit][row] >> (kDigitWidth - 1 - column) & 1) == 0) continue;
      FillRect(picture, x + column * scale, y + row * scale, scale, scale, colour);
    }
  }
}

}  // namespace

int32_t NumberWidth(int32_t number, int32_t scale) {
  auto digits = static_cast<int32_t>(std::to_string(number).size());
  // Each digit takes its width plus a space, less the space after the last: 123 at scale 2 is (3 *
  // 4 - 1) * 2 = 22.
  return (digits * (kDigitWidth + 1) - 1) * scale;
}

void DrawNumber(Picture& picture, int32_t x, int32_t y, int32_t number, int32_t scale,
                uint32_t colour) {
  for (char digit : std::to_string(number)) {
    // Subtracting '0' gives the glyph's index; a minus sign would have none, hence the limit to
    // zero or more.
    DrawDigit(picture, x, y, digit - '0', scale, colour);
    x += (kDigitWidth + 1) * scale;
  }
}
