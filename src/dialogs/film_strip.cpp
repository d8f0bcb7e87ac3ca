/*
 * Does the About scene's arithmetic on plain integers, without touching a window. Ticks take the
 * next strip offset and the areas to repaint from here; painting takes the logo's position.
 */
#include "dialogs/film_strip.h"

int32_t UnitsToPixels(int32_t units, int32_t client_pixels, int32_t template_units) {
  // The product is formed in 64 bits so that it cannot overflow; the division drops the fraction.
  return static_cast<int32_t>(int64_t{units} * client_pixels / template_units);
}

int32_t LogoLeft(int32_t client_width, int32_t logo_width) {
  return logo_width <= client_width ? (client_width - logo_width) / 2 : 0;
}

int32_t NextStripOffset(int32_t strip_offset) {
  const int32_t next = strip_offset - strip_step;
  // Wraps by one hole pitch, so the motion looks unbroken: 4, 2, 0, then 8.
  return next < 0 ? hole_pitch - strip_step : next;
}

bool ClipHole(int32_t y, int32_t hole_height, int32_t film_height, HolePiece* piece) {
  if (y + hole_height <= 0 || y >= film_height) return false;
  // A hole 6 rows high at y = -2 loses its first 2 rows and shows 4 from row 0.
  if (y < 0) {
    *piece = {-y, 0, hole_height + y};
  } else if (y + hole_height > film_height) {
    *piece = {0, y, film_height - y};
  } else {
    *piece = {0, y, hole_height};
  }
  return true;
}

std::array<RECT, 3> SceneRepaintRects(const ScenePlace& place) {
  const LONG x = place.scene_x;
  const LONG y = place.scene_y;
  const LONG left_holes = x + hole_column_x[0];
  const LONG right_holes = x + hole_column_x[1];
  return {{
      {x + cat_x, y + cat_y, x + cat_x + place.frame_width, y + cat_y + place.frame_height},
      {left_holes, y, left_holes + place.hole_width, y + place.film_height},
      {right_holes, y, right_holes + place.hole_width, y + place.film_height},
  }};
}
