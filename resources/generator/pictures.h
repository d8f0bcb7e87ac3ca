// Every picture the generator writes, as bitmap, icon or cursor data.
#pragma once

#include <span>
#include <vector>

#include "cell_art.h"
#include "platform/gdi/dib_file.h"
#include "platform/gdi/icon_file.h"

constexpr int kSheetColumns = 10, kSheetRows = 17, kImageCount = 170;

// Every cell of the sheet, drawn from the pose table.
std::vector<Cell> DrawSheetCells();

// Bitmap 103: the cells in a 10 by 17 grid on cyan, 4 bits per pixel.
DibPicture SheetPicture(std::span<const Cell> cells);
// Bitmap 107: white exactly where the sheet is not cyan, 1 bit per pixel.
DibPicture MaskPicture(const DibPicture& sheet);

// Bitmap 111, the film frame, and 112, one sprocket hole.
DibPicture FilmFramePicture();
DibPicture SprocketHolePicture();

// Bitmap 110: the title lettering on black, 8 bits per pixel.
DibPicture LogoPicture();

// Bitmap 114: a portrait of the cat, 24 bits per pixel.
DibPicture PhotoPicture();

// Icon 101 (16, 32 and 48 pixels) and cursors 108 (a face) and 109 (a paw).
std::vector<IconImage> IconImages();
// The icon's face drawn at `side` pixels square.
IconImage IconOfSize(int side);
CursorImage FaceCursor();
CursorImage PawCursor();
