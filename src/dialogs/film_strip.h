// The arithmetic of the About dialog's film-strip scene: where things go in
// the dialog, how the sprocket holes scroll and are clipped to the film, and
// what a tick repaints. Plain functions, so they run without a window.
#pragma once

#include <array>
#include <cstdint>

#include "platform/winapi.h"

// Template 104's client size and the scene's and logo's places, in dialog
// units.
inline constexpr int32_t about_width_units = 255;
inline constexpr int32_t about_height_units = 193;
inline constexpr int32_t scene_x_units = 192;
inline constexpr int32_t scene_y_units = 82;
inline constexpr int32_t logo_top_units = 8;

// Inside the scene, in pixels.
inline constexpr int32_t cat_x = 13;
inline constexpr int32_t cat_y = 10;
inline constexpr std::array<int32_t, 2> hole_column_x = {2, 67};
inline constexpr int32_t hole_pitch = 10;
inline constexpr int32_t strip_step = 2;

// units × client pixels / template units, the product first, truncated.
int32_t UnitsToPixels(int32_t units, int32_t client_pixels, int32_t template_units);

// Centred, or at 0 when the logo is wider than the client area.
int32_t LogoLeft(int32_t client_width, int32_t logo_width);

// One tick's scroll: 2 pixels up, so the phase runs 0, 8, 6, 4, 2, 0, ...
int32_t NextStripOffset(int32_t strip_offset);

// The rows of one hole that fall inside the film, and where they go.
struct HolePiece {
  int32_t source_row;  // first row of the hole drawn
  int32_t target_row;  // scene row it is drawn at
  int32_t rows;
  bool operator==(const HolePiece&) const = default;
};

// The part of a hole whose top is at scene row `y`; false when none of it
// lies inside the film.
bool ClipHole(int32_t y, int32_t hole_height, int32_t film_height, HolePiece* piece);

// Calls draw(piece) for each hole of one column at this phase, top to bottom.
template <typename Draw>
void ForEachHolePiece(int32_t strip_offset, int32_t hole_height, int32_t film_height, Draw draw) {
  for (int32_t y = strip_offset - hole_pitch; y < film_height; y += hole_pitch) {
    HolePiece piece;
    if (ClipHole(y, hole_height, film_height, &piece)) draw(piece);
  }
}

struct ScenePlace {
  int32_t scene_x;  // the scene's top-left corner in client pixels
  int32_t scene_y;
  int32_t frame_width;
  int32_t frame_height;
  int32_t hole_width;
  int32_t film_height;
};

// What a tick repaints: the cat's cell, then the left and right hole columns.
std::array<RECT, 3> SceneRepaintRects(const ScenePlace& place);
