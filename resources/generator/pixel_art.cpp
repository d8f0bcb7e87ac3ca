#include "pixel_art.h"

#include <array>
#include <cmath>

#include "markings.h"
#include "raster.h"

namespace {

constexpr int kSamples = 8;  // per pixel, in each direction

// A pixel is the cat when at least half its samples are; it then belongs to
// the part with the most samples and takes that part's commonest ink.
ArtPixel Reduce(const SampleGrid& grid, const Figure& figure, int px, int py) {
  std::array<int, kGroupCount> group_count{};
  std::array<std::array<int, kInkCount>, kGroupCount> ink_count{};
  std::array<float, kGroupCount> depth_sum{};
  std::array<int, kGroupCount> seam_count{};
  int covered = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const Sample& s = grid.At(px * kSamples + sx, py * kSamples + sy);
      if (s.blob < 0) continue;
      const Blob& blob = figure.blobs[s.blob];
      ++covered;
      ++group_count[blob.group];
      ++ink_count[blob.group][SurfaceInk(blob, s.normal, s.view_normal)];
      depth_sum[blob.group] += s.depth;
      seam_count[blob.group] += blob.seam;
    }
  }
  ArtPixel pixel;
  if (covered * 2 < kSamples * kSamples) return pixel;
  int group = 0;
  for (int g = 1; g < kGroupCount; ++g) {
    if (group_count[g] > group_count[group]) group = g;
  }
  int ink = 0;
  for (int i = 1; i < kInkCount; ++i) {
    if (ink_count[group][i] > ink_count[group][ink]) ink = i;
  }
  pixel.ink = static_cast<uint8_t>(ink);
  pixel.group = static_cast<uint8_t>(group);
  pixel.seam = seam_count[group] * 2 > group_count[group];
  pixel.depth = depth_sum[group] / static_cast<float>(group_count[group] * kSamples);
  return pixel;
}

constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Where a limb grows out of the body there is no line: drawn, the joint
// makes the cat look like a jointed toy.
bool Joint(const ArtPixel& p, const ArtPixel& q) {
  return (p.seam && q.group == kTorsoGroup) || (q.seam && p.group == kTorsoGroup);
}

enum Edge { kNoEdge, kLine, kShade };

constexpr float kHeadBehind = 1.0f;

// A part's pixel next to a nearer part becomes the line between them; so
// does a pixel next to a much nearer fold of its own part. The chest under
// the chin gets a shade instead: a dark line there reads as a collar.
Edge BehindEdge(const PixelArt& art, int x, int y) {
  const ArtPixel& p = art.At(x, y);
  Edge edge = kNoEdge;
  for (const auto& n : kNeighbours) {
    int qx = x + n[0], qy = y + n[1];
    if (!art.Cat(qx, qy)) continue;
    const ArtPixel& q = art.At(qx, qy);
    if (Joint(p, q)) continue;
    float gap = p.depth - q.depth;
    if (!(q.group != p.group ? gap > 0.6f : gap > 7.5f)) continue;
    auto upper = [](uint8_t g) { return g == kHeadGroup || g == kTorsoGroup; };
    if (!upper(p.group) || !upper(q.group)) return kLine;
    // A head well behind the shoulders (seen from behind) keeps its line.
    if (p.group == kHeadGroup && q.group == kTorsoGroup && gap > kHeadBehind) return kLine;
    edge = kShade;
  }
  return edge;
}

uint8_t Shaded(uint8_t ink) {
  if (ink == kCream || ink == kCreamDark) return kCreamDark;
  if (ink == kFur || ink == kFurLight || ink == kStripe || ink == kFurDark) return kFurDark;
  return kOutline;
}

// A lone pixel of one shade amid another reads as noise at this size.
void Despeckle(PixelArt& art) {
  PixelArt before = art;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      if (!before.Cat(x, y)) continue;
      const ArtPixel& p = before.At(x, y);
      int same = -1;
      bool uniform = true;
      for (const auto& n : kNeighbours) {
        int qx = x + n[0], qy = y + n[1];
        if (!before.Cat(qx, qy) || before.At(qx, qy).group != p.group) continue;
        int ink = before.At(qx, qy).ink;
        if (same < 0) same = ink;
        uniform = uniform && ink == same;
      }
      if (same >= 0 && uniform && same != p.ink) art.At(x, y).ink = static_cast<uint8_t>(same);
    }
  }
}

// An inner line pixel with no line pixel round it is a speck, not a line.
bool LoneLine(const PixelArt& art, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && art.Inside(x + dx, y + dy) && art.At(x + dx, y + dy).ink == kOutline) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

Vec3 PicturePoint(const Figure& figure, const ArtView& view, Vec3 p) {
  Vec3 v = figure.turn * (p - figure.pivot) + figure.pivot + figure.shift;
  return {v.x * view.scale + view.origin_x, v.y * view.scale + view.origin_y, v.z * view.scale};
}

PixelArt FlattenFigure(const Figure& figure, const ArtView& view, int width, int height) {
  SampleView samples = MakeSampleView(figure, view.scale * kSamples, view.origin_x * kSamples,
                                      view.origin_y * kSamples);
  SampleGrid grid;
  Rasterize(figure, samples, width * kSamples, height * kSamples, grid);
  PixelArt art;
  art.width = width;
  art.height = height;
  art.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) art.At(x, y) = Reduce(grid, figure, x, y);
  }
  return art;
}

void DrawOutlines(PixelArt& art, bool soft_chin) {
  Despeckle(art);
  PixelArt before = art;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      if (before.Cat(x, y)) {
        Edge edge = BehindEdge(before, x, y);
        if (edge == kLine) art.At(x, y).ink = kOutline;
        if (edge == kShade && soft_chin) art.At(x, y).ink = Shaded(before.At(x, y).ink);
        if (edge == kShade && !soft_chin) art.At(x, y).ink = kOutline;
        continue;
      }
      for (const auto& n : kNeighbours) {
        if (!before.Cat(x + n[0], y + n[1])) continue;
        art.At(x, y).ink = kOutline;
        art.At(x, y).group = kNoGroup;
        break;
      }
    }
  }
  PixelArt lined = art;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      if (before.Cat(x, y) && lined.At(x, y).ink == kOutline && LoneLine(lined, x, y)) {
        art.At(x, y).ink = before.At(x, y).ink;
      }
    }
  }
}
