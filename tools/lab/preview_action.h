// The frames of one action of the built-in script, for the action preview.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "lab/preview_picture.h"
#include "lab/preview_sheet.h"

// What one action of the built-in script shows and how it moves a tick.
struct ActionFrames {
  std::vector<int16_t> images;
  int32_t step_x = 0;  // facing left, as in the script
  int32_t step_y = 0;
};

// Action action_number (1-based) as the loader reads it from the built-in
// script. 0 when it does not load (the messages went to err).
int ReadActionFrames(int32_t action_number, ActionFrames& frames, std::FILE* err);
// Only its image numbers.
int ReadActionImages(int32_t action_number, std::vector<int16_t>& images, std::FILE* err);

// One frame: the image on the sheet's cyan, enlarged scale times.
Picture ComposeImageFrame(const SpriteSheet& sheet, ShownImage image, int32_t scale);
