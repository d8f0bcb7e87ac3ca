/*
 * Draws a colour sheet and a matching mask from one formula and registers them in place of the
 * program's bitmap resources. Both sheet writers ask TestCatPixel about each pixel, so the sheets
 * agree with each other and with the tests that call it directly. The pictures are encoded as
 * bitmap files in memory, and the overrides stay until RemoveTestSheets clears them.
 */
#include "test_sheets.h"

#include <vector>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/dib_file.h"

namespace {

constexpr int kCell = 50;

// Some colours for the cat; index 15 is the cyan background.
const std::vector<uint32_t> kPalette = {0x000000, 0x800000, 0x008000, 0x808000,  0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000,  0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0xFFFFFF, kSheetCyan};

// Counts cells row by row from 0: in a sheet 500 wide, pixel (120, 60) lies in cell 1 * 10 + 2 =
// 12.
int CellOf(int width, int x, int y) { return y / kCell * (width / kCell) + x / kCell; }

}  // namespace

// A different blob per cell: its size and its slant depend on the cell, so
// that no two cells and no cell and its mirror share a shape.
bool TestCatPixel(int cell, int x, int y) {
  // The right edge moves out one pixel every four rows. Cell 0 has a reach of 5 and fills rows 2
  // to 39, from columns 3 to 7 at the top to columns 3 to 16 at the bottom.
  const int reach = 5 + cell % 17;
  return x >= 3 && y >= 2 + cell % 7 && x < 3 + reach + y / 4 && y < 40 + cell % 9;
}

uint32_t TestCatColour(int cell, int x, int y) {
  // The remainder by 15 keeps the cat's colours off the cyan entry.
  return TestCatPixel(cell, x, y) ? kPalette[static_cast<size_t>((cell + x + y) % 15)] : kSheetCyan;
}

std::vector<uint8_t> TestColourSheetFile(int width, int height) {
  DibPicture sheet;
  sheet.width = width;
  sheet.height = height;
  sheet.bits_per_pixel = 4;
  sheet.palette = kPalette;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cell = CellOf(width, x, y);
      // Columns beyond the last whole cell stay background when the width is no multiple of 50.
      const bool cat = x < width / kCell * kCell && TestCatPixel(cell, x % kCell, y % kCell);
      sheet.indices.push_back(static_cast<uint8_t>(cat ? (cell + x % kCell + y % kCell) % 15 : 15));
    }
  }
  return WriteDib(sheet, kDibRunLength4);
}

void InstallTestColourSheet(int width, int height) {
  OverrideBitmapResource(103, TestColourSheetFile(width, height));
}

std::vector<uint8_t> TestMaskSheetFile(int width, int height, bool inverted_palette) {
  DibPicture mask;
  mask.width = width;
  mask.height = height;
  mask.bits_per_pixel = 1;
  mask.palette = inverted_palette ? std::vector<uint32_t>{0xFFFFFF, 0x000000}
                                  : std::vector<uint32_t>{0x000000, 0xFFFFFF};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool cat =
          x < width / kCell * kCell && TestCatPixel(CellOf(width, x, y), x % kCell, y % kCell);
      // With the palette inverted the cat takes index 0, which is then white, so it is white in
      // both kinds of mask.
      mask.indices.push_back(static_cast<uint8_t>(cat != inverted_palette ? 1 : 0));
    }
  }
  return WriteDib(mask, kDibUncompressed);
}

void InstallTestMaskSheet(int width, int height, bool inverted_palette) {
  OverrideBitmapResource(107, TestMaskSheetFile(width, height, inverted_palette));
}

void InstallTestSheets(int width, int height, bool inverted_palette) {
  InstallTestColourSheet(width, height);
  InstallTestMaskSheet(width, height, inverted_palette);
}

void RemoveTestSheets() { ClearBitmapOverrides(); }
