/*
 * Draws the numbered images into cells, tiles the cells into one 4-bit picture, and derives a
 * 1-bit mask from that picture. Each step feeds the next: the cells' ink values become the sheet's
 * palette indices, and the mask is read back from those indices. Both pictures rest on kCyan being
 * the background index, so ink of that index also counts as background.
 */
#include <cstdio>

#include "palette.h"
#include "pictures.h"
#include "pose_table.h"

std::vector<Cell> DrawSheetCells() {
  std::vector<Cell> cells(kImageCount);
  for (int n = 1; n <= kImageCount; ++n) {
    cells[n - 1] = DrawCell(ImagePose(n));
    const Cell& c = cells[n - 1];
    if (c.clipped) {
      // Only a warning: a clipped or crowded cell is still kept and returned.
      std::fprintf(stderr, "tazu-artwork: image %d is clipped: x %d to %d, y %d to %d\n", n, c.left,
                   c.right, c.top, c.bottom);
    } else if (c.left < 1 || c.top < 1 || c.right > kCellSize - 2 || c.bottom > kCellSize - 2) {
      std::fprintf(stderr,
                   "tazu-artwork: image %d touches the cell's edge: x %d to %d, y %d to %d\n", n,
                   c.left, c.right, c.top, c.bottom);
    }
  }
  return cells;
}

DibPicture SheetPicture(std::span<const Cell> cells) {
  DibPicture sheet;
  sheet.width = kSheetColumns * kCellSize;
  sheet.height = kSheetRows * kCellSize;
  sheet.bits_per_pixel = 4;
  sheet.palette.assign(kSheetPalette.begin(), kSheetPalette.end());
  // Places that no cell covers stay background.
  sheet.indices.assign(static_cast<size_t>(sheet.width) * sheet.height, kCyan);
  for (size_t c = 0; c < cells.size(); ++c) {
    // Cells fill a row before starting the next: cell kSheetColumns is the first of row 1. No more
    // than kSheetColumns * kSheetRows cells fit in indices.
    int left = static_cast<int>(c % kSheetColumns) * kCellSize;
    int top = static_cast<int>(c / kSheetColumns) * kCellSize;
    for (int y = 0; y < kCellSize; ++y) {
      for (int x = 0; x < kCellSize; ++x) {
        sheet.indices[static_cast<size_t>(top + y) * sheet.width + left + x] =
            cells[c].ink[y * kCellSize + x];
      }
    }
  }
  return sheet;
}

DibPicture MaskPicture(const DibPicture& sheet) {
  DibPicture mask;
  mask.width = sheet.width;
  mask.height = sheet.height;
  mask.bits_per_pixel = 1;
  mask.palette = {0x000000, 0xffffff};
  mask.indices.resize(sheet.indices.size());
  // The comparison gives 0 (black) for background and 1 (white) for the figure.
  for (size_t i = 0; i < sheet.indices.size(); ++i) mask.indices[i] = sheet.indices[i] != kCyan;
  return mask;
}
