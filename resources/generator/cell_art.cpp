#include "cell_art.h"

#include <algorithm>
#include <cmath>

#include "figure.h"
#include "pixel_art.h"

namespace {

// The picture is drawn with this margin round the cell, then moved into it.
constexpr int kMargin = 12;
constexpr int kCanvas = kCellSize + 2 * kMargin;
// The cat is drawn a little smaller than pose space, about the cell's
// middle, so that the longest poses keep a pixel of air at the sides.
constexpr float kCellScale = 0.96f;
// Pose-space height of the sole of a paw standing on the ground.
constexpr float kSoleY = 48.2f;

struct Bounds {
  int left = kCanvas, top = kCanvas, right = -1, bottom = -1;
};

Bounds CatBounds(const PixelArt& art) {
  Bounds b;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      // Whiskers may be cut by the cell's edge; the cat itself may not.
      if (!art.Cat(x, y) || art.At(x, y).ink == kWhisker) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

// The canvas offset of the cell's top-left pixel. Free poses keep the
// pose's own height: the sole of a standing paw (at `sole`, in canvas
// pixels) lands on the ground row.
void PlaceOffset(const Bounds& b, Place place, float sole, int& ox, int& oy) {
  ox = kMargin;
  oy = kMargin;
  if (b.right < 0) return;
  if (place == Place::kFree) oy = static_cast<int>(std::lround(sole)) - kGroundRow;
  if (place == Place::kGround) oy = b.bottom - kGroundRow;
  if (place == Place::kCentre) {
    ox = (b.left + b.right + 1 - kCellSize) / 2;
    oy = (b.top + b.bottom + 1 - kCellSize) / 2;
  }
  // A cat that would touch a side, but fits, is moved in: a pixel of air
  // keeps it from looking cut off.
  if (b.right - ox > kCellSize - 2) ox = b.right - (kCellSize - 2);
  if (b.left - ox < 1) ox = b.left - 1;
  if (place != Place::kGround) {
    if (b.bottom - oy > kGroundRow) oy = b.bottom - kGroundRow;
    if (b.top - oy < 1) oy = b.top - 1;
  }
}

}  // namespace

Cell DrawCell(const Pose& pose) {
  Figure figure = BuildFigure(pose);
  constexpr float kOrigin = kMargin + 0.5f * kCellSize * (1 - kCellScale);
  ArtView view{kCellScale, kOrigin, kOrigin};
  PixelArt art = FlattenFigure(figure, view, kCanvas, kCanvas);
  DrawOutlines(art, true);
  StampFace(art, figure, view);

  Bounds bounds = CatBounds(art);
  // The pose's own height: where its sole would be before the shift (a
  // hop's `dy` lifts the cat above the ground).
  float sole =
      PicturePoint(figure, view, {figure.pivot.x, kSoleY, 0}).y - figure.shift.y * view.scale;
  int ox, oy;
  PlaceOffset(bounds, figure.place, sole, ox, oy);
  Cell cell;
  cell.ink.fill(kCyan);
  cell.left = bounds.left - ox, cell.right = bounds.right - ox;
  cell.top = bounds.top - oy, cell.bottom = bounds.bottom - oy;
  for (int y = 0; y < kCanvas; ++y) {
    for (int x = 0; x < kCanvas; ++x) {
      if (!art.Cat(x, y)) continue;
      int cx = x - ox, cy = y - oy;
      if (cx < 0 || cy < 0 || cx >= kCellSize || cy >= kCellSize) {
        cell.clipped = cell.clipped || art.At(x, y).ink != kWhisker;
        continue;
      }
      // Whiskers stop short of the edge, like the cat.
      bool edge = cx == 0 || cy == 0 || cx == kCellSize - 1 || cy == kCellSize - 1;
      if (edge && art.At(x, y).ink == kWhisker) continue;
      cell.ink[cy * kCellSize + cx] = art.At(x, y).ink;
      ++cell.opaque;
    }
  }
  return cell;
}
