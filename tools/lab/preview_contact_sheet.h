// The contact sheet: every image of the colour sheet in a grid of ten
// columns, enlarged, each under a band that holds its image number.
#pragma once

#include <cstdint>

#include "lab/preview_picture.h"
#include "lab/preview_sheet.h"

inline constexpr int32_t kContactColumns = 10;
inline constexpr int32_t kContactRows = 17;
// Cyan is background to the program, so it is shown as a plain light
// backdrop; the grid and the number bands are greys the cat stands out from.
inline constexpr uint32_t kContactBackdrop = 0x00F4F3EF;
inline constexpr uint32_t kContactGrid = 0x008E8E8E;
inline constexpr uint32_t kContactBand = 0x00D6D6D6;
inline constexpr uint32_t kContactLabel = 0x00202020;

struct ContactSheetLayout {
  int32_t scale = 1;        // each cell enlarged this many times
  int32_t gap = 1;          // width of the grid lines around the cells
  int32_t label_scale = 1;  // the digits enlarged this many times
  int32_t band = 0;         // height of the number band above a cell
  int32_t width = 0;
  int32_t height = 0;
};

ContactSheetLayout LayOutContactSheet(int32_t scale);

struct PicturePoint {
  int32_t x = 0;
  int32_t y = 0;
};
// Top-left corner of image n's enlarged cell (below its number band).
PicturePoint ImageCorner(const ContactSheetLayout& layout, int32_t image_number);

Picture ComposeContactSheet(const SpriteSheet& sheet, int32_t scale);
