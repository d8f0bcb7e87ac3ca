// The colour sheet as the previews use it: read from a .bmp file or taken
// from the program's own resources, and drawn cell by cell.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "lab/preview_picture.h"

inline constexpr int32_t kCellSize = 50;           // one image, the cat's frame
inline constexpr uint32_t kSheetKey = 0x0000FFFF;  // cyan: background, never cat
inline constexpr int kColourSheetResource = 103;

struct SpriteSheet {
  Picture picture;
  int32_t columns = 0;  // cells per row: the width divided by the cell size
};

// The cell and the mirroring an image number shows with the cat facing
// `facing` (0 as drawn, 1 mirrored): a negative number turns the facing.
struct ShownImage {
  int32_t cell = 0;  // 0-based
  bool mirrored = false;
};
ShownImage ImageOnShow(int32_t image_number, int32_t facing);

// Reads the sheet from path, or the built-in colour sheet without one.
// Refuses (telling err, returning 0) anything unreadable or holding fewer
// cells than there are images.
int LoadSpriteSheet(std::optional<std::string_view> path, SpriteSheet& sheet, std::FILE* err);

// Every colour in the images' cells, ascending.
std::vector<uint32_t> SheetColours(const SpriteSheet& sheet);

// Draws the image enlarged `scale` times with its top-left corner at (x, y),
// leaving out the cyan background so that what lies below shows through, as
// on the desktop. Whatever falls outside the target is cut off.
void DrawImage(Picture& target, const SpriteSheet& sheet, ShownImage image, int32_t x, int32_t y,
               int32_t scale);
