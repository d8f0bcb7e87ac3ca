// The action strip: every frame of one action side by side, each in a
// panel that stands still in the world while the cat moves by the action's
// step from frame to frame, so that a sliding paw or a pose that jumps shows
// against the panels' guide lines.
#pragma once

#include <cstdint>

#include "lab/preview_action.h"
#include "lab/preview_contact_sheet.h"
#include "lab/preview_picture.h"
#include "lab/preview_sheet.h"

inline constexpr uint32_t kStripGuide = 0x00DCD9D0;  // every 10 world pixels
inline constexpr int32_t kStripGuideSpacing = 10;

struct StripLayout {
  int32_t scale = 1;
  int32_t gap = 1;          // grid line between and around the panels
  int32_t label_scale = 1;  // the image numbers' digits
  int32_t band = 0;         // height of the number band above the panels
  int32_t world_x = 0;      // world position of a panel's left edge
  int32_t world_y = 0;      // and of its top edge
  int32_t panel_width = 0;  // world pixels a panel spans
  int32_t panel_height = 0;
  int32_t width = 0;  // of the whole picture
  int32_t height = 0;
};

// Frame k stands k steps from frame 0: (k * dx, k * dy) in world pixels,
// dx the step for the facing.
StripLayout LayOutStrip(int32_t frame_count, int32_t dx, int32_t dy, int32_t scale);

// Top-left corner, in the picture, of panel k (below the band).
PicturePoint StripPanelCorner(const StripLayout& layout, int32_t frame);

// facing 0 as drawn, 1 mirrored (the step turns with it).
Picture ComposeActionStrip(const SpriteSheet& sheet, const ActionFrames& frames, int32_t facing,
                           int32_t scale);
