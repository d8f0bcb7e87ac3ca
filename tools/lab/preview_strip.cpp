/*
 * Lays out and paints one panel per frame of an action. LayOutStrip settles all sizes first, with
 * panel sizes in world pixels and gaps and band in picture pixels; DrawPanel then paints from that
 * layout. Every panel shows the same stretch of world, large enough for the cat at all its
 * positions, so its shift between panels is the action's true step.
 */
#include "lab/preview_strip.h"

#include <algorithm>
#include <cstdlib>

#include "lab/preview_digits.h"

namespace {

// Guide lines at every world x and y that is a multiple of the spacing.
void DrawGuides(Picture& picture, const StripLayout& layout, PicturePoint corner) {
  const int32_t s = layout.scale;
  for (int32_t wx = 0; wx < layout.panel_width; ++wx) {
    // The remainder may be negative, but it is still 0 at multiples: with world_x = -24 the first
    // line is at wx = 4, world -20.
    if ((layout.world_x + wx) % kStripGuideSpacing != 0) continue;
    FillRect(picture, corner.x + wx * s, corner.y, s, layout.panel_height * s, kStripGuide);
  }
  for (int32_t wy = 0; wy < layout.panel_height; ++wy) {
    if ((layout.world_y + wy) % kStripGuideSpacing != 0) continue;
    FillRect(picture, corner.x, corner.y + wy * s, layout.panel_width * s, s, kStripGuide);
  }
}

void DrawPanel(Picture& picture, const StripLayout& layout, const SpriteSheet& sheet,
               const ActionFrames& frames, int32_t facing, int32_t k) {
  PicturePoint corner = StripPanelCorner(layout, k);
  const int32_t s = layout.scale;
  FillRect(picture, corner.x, corner.y - layout.band, layout.panel_width * s, layout.band,
           kContactBand);
  int16_t image = frames.images[k];
  DrawNumber(picture, corner.x + layout.label_scale, corner.y - layout.band + layout.label_scale,
             std::abs(image), layout.label_scale, kContactLabel);
  FillRect(picture, corner.x, corner.y, layout.panel_width * s, layout.panel_height * s,
           kContactBackdrop);
  // The guides go over the backdrop and under the cat, so they show through its background pixels.
  DrawGuides(picture, layout, corner);
  // Must match the dx that ComposeActionStrip gives the layout, or the cat would leave its panel.
  const int32_t dx = facing == 1 ? -frames.step_x : frames.step_x;
  int32_t x = k * dx - layout.world_x, y = k * frames.step_y - layout.world_y;
  DrawImage(picture, sheet, ImageOnShow(image, facing), corner.x + x * s, corner.y + y * s, s);
}

}  // namespace

StripLayout LayOutStrip(int32_t frame_count, int32_t dx, int32_t dy, int32_t scale) {
  StripLayout layout;
  layout.scale = scale;
  // At scale 1 the halving gives 0, which would make gaps and digits vanish.
  layout.gap = std::max(1, scale / 2);
  layout.label_scale = std::max(1, scale / 2);
  layout.band = (kDigitHeight + 2) * layout.label_scale;
  const int32_t last = frame_count - 1;
  // With a constant step the extremes are the first and last frames. Five frames of dx = -6 give
  // world_x = -24 and a width of 74; frame 0 is drawn at x = 24, frame 4 at 0.
  layout.world_x = std::min(0, last * dx);
  layout.world_y = std::min(0, last * dy);
  layout.panel_width = std::abs(last * dx) + kCellSize;
  layout.panel_height = std::abs(last * dy) + kCellSize;
  layout.width = frame_count * layout.panel_width * scale + (frame_count + 1) * layout.gap;
  layout.height = layout.band + layout.panel_height * scale + 2 * layout.gap;
  return layout;
}

PicturePoint StripPanelCorner(const StripLayout& layout, int32_t frame) {
  return {layout.gap + frame * (layout.panel_width * layout.scale + layout.gap),
          layout.gap + layout.band};
}

Picture ComposeActionStrip(const SpriteSheet& sheet, const ActionFrames& frames, int32_t facing,
                           int32_t scale) {
  const int32_t count = static_cast<int32_t>(frames.images.size());
  const int32_t dx = facing == 1 ? -frames.step_x : frames.step_x;
  StripLayout layout = LayOutStrip(count, dx, frames.step_y, scale);
  // The panels and bands cover this colour everywhere but in the gaps, which is how the grid lines
  // appear.
  Picture picture = MakePicture(layout.width, layout.height, kContactGrid);
  for (int32_t k = 0; k < count; ++k) DrawPanel(picture, layout, sheet, frames, facing, k);
  return picture;
}
