// From blobs to pixels: the figure drawn at several samples per pixel,
// reduced by coverage with a firm threshold, then outlined and given its
// face. No pixel is ever a blend: each is one ink of the palette or empty.
#pragma once

#include <cstdint>
#include <vector>

#include "figure.h"
#include "palette.h"

struct ArtPixel {
  uint8_t ink = kCyan;  // kCyan: not the cat
  uint8_t group = kNoGroup;
  uint8_t seam = 0;  // mostly a limb's root
  float depth = 0;   // in pixels, smaller is nearer
};

struct PixelArt {
  int width = 0, height = 0;
  std::vector<ArtPixel> pixels;
  ArtPixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const ArtPixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  bool Cat(int x, int y) const { return Inside(x, y) && At(x, y).ink != kCyan; }
};

// Where the figure's view space lands on the picture: picture pixel =
// view * scale + origin.
struct ArtView {
  float scale = 1;
  float origin_x = 0, origin_y = 0;
};

PixelArt FlattenFigure(const Figure& figure, const ArtView& view, int width, int height);

// A one-pixel dark line where a part lies in front of another, then around
// the whole cat; `soft_chin` shades the chest below the chin instead.
void DrawOutlines(PixelArt& art, bool soft_chin = false);

// Eyes, nose, mouth and whiskers, sized for the sheet.
void StampFace(PixelArt& art, const Figure& figure, const ArtView& view);

// Where a pose-space point of the figure lands on the picture, and its
// depth there.
Vec3 PicturePoint(const Figure& figure, const ArtView& view, Vec3 p);
