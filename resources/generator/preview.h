// Debugging pictures of the sheet, for looking at the artwork: a contact
// sheet of numbered cells and strips of an action's frames, enlarged.
#pragma once

#include <span>
#include <string>

#include "cell_art.h"

// Cells first to last (image numbers), ten to a row, `scale` times enlarged.
int WriteContactSheet(const std::string& path, std::span<const Cell> cells, int first, int last,
                      int scale);

// The frames in order (negative numbers mirrored), side by side.
int WriteStrip(const std::string& path, std::span<const Cell> cells, std::span<const int> frames,
               int scale);

// A picture, `scale` times enlarged, on grey (paletted pictures through
// their palette).
struct DibPicture;
int WritePicturePng(const std::string& path, const DibPicture& picture, int scale);
