// A tiny bitmap font of the ten digits, for the image numbers on the
// contact sheet: 3 by 5 pixels a digit, one pixel between digits.
#pragma once

#include <cstdint>

#include "lab/preview_picture.h"

inline constexpr int32_t kDigitWidth = 3;
inline constexpr int32_t kDigitHeight = 5;

// Width of the number's digits drawn `scale` times enlarged.
int32_t NumberWidth(int32_t number, int32_t scale);

// Draws a number of zero or more with its top-left corner at (x, y).
void DrawNumber(Picture& picture, int32_t x, int32_t y, int32_t number, int32_t scale,
                uint32_t colour);
