/*
 * Colours each pixel by asking a shape function for the colour at sixteen points inside it and
 * averaging the answers. The shapes are laid out in a unit square with y running down, so the same
 * numbers serve every icon size. Each shape function tests from the outside in: background, then
 * edge, then the mark, then the fill.
 */
#include "platform/x11/box_icons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 4;  // per pixel and axis
constexpr uint32_t kAmber = 0xF6C026;
constexpr uint32_t kAmberEdge = 0xC8940C;
constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kRed = 0xD63B3B;
constexpr uint32_t kRedEdge = 0xA82424;
constexpr uint32_t kWhite = 0xFFFFFF;

struct Point {
  double x, y;
};

// Zero or more when p lies on the line from a to b or to its right as seen on screen. InTriangle
// therefore needs its corners clockwise on screen; the other way round, points inside would fail.
double Cross(Point a, Point b, Point p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InTriangle(Point p, Point a, Point b, Point c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool InDisc(Point p, Point centre, double radius) {
  double dx = p.x - centre.x, dy = p.y - centre.y;
  return dx * dx + dy * dy <= radius * radius;
}

// A bar of half-length `length` and half-width `width` through the centre
// at `angle` (radians).
bool InBar(Point p, Point centre, double angle, double length, double width) {
  double dx = p.x - centre.x, dy = p.y - centre.y;
  double along = dx * std::cos(angle) + dy * std::sin(angle);
  double across = -dx * std::sin(angle) + dy * std::cos(angle);
  return std::abs(along) <= length && std::abs(across) <= width;
}

// The colour at one point of the unit square, or `background`.
uint32_t WarningAt(Point p, uint32_t background) {
  Point top{0.5, 0.05}, right{0.98, 0.92}, left{0.02, 0.92};
  if (!InTriangle(p, top, right, left)) return background;
  Point inner_top{0.5, 0.12}, inner_right{0.92, 0.885}, inner_left{0.08, 0.885};
  if (!InTriangle(p, inner_top, inner_right, inner_left)) return kAmberEdge;
  // The stroke narrows downwards: half-width 0.06 at y 0.34, 0.044 at y 0.66.
  bool bar = p.y >= 0.34 && p.y <= 0.66 && std::abs(p.x - 0.5) <= 0.06 - (p.y - 0.34) * 0.05;
  if (bar || InDisc(p, {0.5, 0.76}, 0.06)) return kInk;
  return kAmber;
}

uint32_t ErrorAt(Point p, uint32_t background) {
  Point centre{0.5, 0.5};
  if (!InDisc(p, centre, 0.48)) return background;
  if (!InDisc(p, centre, 0.445)) return kRedEdge;
  if (InBar(p, centre, 0.785398, 0.2, 0.05) || InBar(p, centre, -0.785398, 0.2, 0.05)) {
    return kWhite;
  }
  return kRed;
}

uint32_t Average(const uint32_t (&samples)[kSamples * kSamples]) {
  uint32_t red = 0, green = 0, blue = 0;
  for (uint32_t colour : samples) {
    red += (colour >> 16) & 0xFF;
    green += (colour >> 8) & 0xFF;
    blue += colour & 0xFF;
  }
  constexpr uint32_t count = kSamples * kSamples;
  // Adding half the count rounds to nearest: eight white and eight black samples sum to 2040 per
  // channel, and 2048 / 16 gives 128.
  return ((red + count / 2) / count) << 16 | ((green + count / 2) / count) << 8 |
         ((blue + count / 2) / count);
}

}  // namespace

void DrawBoxIcon(BoxIcon icon, int size, uint32_t background, std::span<uint32_t> pixels) {
  if (size <= 0 || pixels.size() < static_cast<size_t>(size) * size) return;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint32_t samples[kSamples * kSamples];
      for (int i = 0; i < kSamples * kSamples; ++i) {
        // i runs across first, then down; at size 32 the first sample of pixel 0 lies at 0.125 /
        // 32 on both axes.
        Point p{(x + (i % kSamples + 0.5) / kSamples) / size,
                (y + (i / kSamples + 0.5) / kSamples) / size};
        samples[i] = icon == BoxIcon::kWarning ? WarningAt(p, background)
                     : icon == BoxIcon::kError ? ErrorAt(p, background)
                                               : background;
      }
      pixels[static_cast<size_t>(y) * size + x] = Average(samples);
    }
  }
}
