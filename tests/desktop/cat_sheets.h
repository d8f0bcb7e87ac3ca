// The cat's 340 images (170 cells, as drawn and mirrored) as the program's
// own sheets hold them, for telling which image the screen shows.
#pragma once

#include <cstdint>
#include <vector>

#include "x_probe.h"

inline constexpr int kFrame = 50;
inline constexpr uint32_t kCyan = 0x00FFFF;

struct CatImage {
  int cell = 0;
  int mirrored = 0;
  std::vector<uint8_t> opaque;  // kFrame * kFrame, from the mask sheet
  std::vector<uint32_t> rgb;    // from the colour sheet, 0x00RRGGBB
};

// Empty when the sheets are not built into the program.
const std::vector<CatImage>& CatImages();

// Whether the pointer shows cursor resource `number` of the program: its
// black and white pixels where the cursor is opaque, nothing where it is
// clear, and its hot spot.
bool LooksLikeCursor(const CursorLook& look, int number);

// How many images of a _NET_WM_ICON property there are, each one of icon
// resource `number`'s images whole (width, height and ARGB pixels, opaque
// where the image is, clear where its mask is set); -1 when one is not, or
// the property is cut short. The icon's number of images.
int IconImagesShown(const std::vector<long>& property, int number);
int IconImageCount(int number);

// The pixel set of a shape, `size` * `size` (the frame at a scale).
std::vector<uint8_t> ShapePixels(const std::vector<ScreenRect>& rectangles, int size = kFrame);
