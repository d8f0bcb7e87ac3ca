/*
 * Draws a figure's blobs as ellipsoids into a grid of samples, keeping the nearest surface at
 * each. MakeSampleView folds turn, scale and origin into one affine map; Rasterize inverts its
 * linear part once, and for each blob Project prepares the geometry that DrawBlob solves per
 * sample. Smaller depths are nearer, and depths are measured in samples.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

// Cofactors over the determinant. The matrix must be invertible, as a zero determinant is not
// caught.
Mat3 Inverse(const Mat3& a) {
  const auto& m = a.m;
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  float k = 1.0f / det;
  Mat3 r;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  return r;
}

SampleView MakeSampleView(const Figure& figure, float scale, float origin_x, float origin_y) {
  SampleView view;
  view.linear = Scale(scale, scale, scale) * figure.turn;
  // Turning about the pivot, turn * (p - pivot) + pivot + shift, is split into turn * p plus this
  // constant. It must agree with PicturePoint, which places the face.
  Vec3 fixed = figure.pivot + figure.shift - figure.turn * figure.pivot;
  view.offset = fixed * scale + Vec3{origin_x, origin_y, 0};
  view.scale = scale;
  return view;
}

namespace {

// A blob seen from the view: its centre and the map from sample offsets to
// the unit ball of the blob's own (round) shape.
struct Projected {
  Vec3 center;
  Mat3 to_unit;
  Vec3 column_x, column_y, column_z;
  float half_width, half_height;
};

Projected Project(const Blob& blob, const SampleView& view, const Mat3& inverse) {
  Projected p;
  p.center = ToSamples(view, blob.center);
  // Lift changes only the depth, so a blob can win over its neighbours without moving on the
  // picture.
  p.center.z -= blob.lift * view.scale;
  p.to_unit = inverse;
  for (auto& row : p.to_unit.m) {
    // After this, offsets on the blob's surface map to length 1.
    for (float& v : row) v /= blob.radius;
  }
  p.column_x = {p.to_unit.m[0][0], p.to_unit.m[1][0], p.to_unit.m[2][0]};
  p.column_y = {p.to_unit.m[0][1], p.to_unit.m[1][1], p.to_unit.m[2][1]};
  p.column_z = {p.to_unit.m[0][2], p.to_unit.m[1][2], p.to_unit.m[2][2]};
  const auto& l = view.linear.m;
  // A row's length times the radius is the ellipsoid's exact reach along that axis: at scale 12
  // without stretching, radius 2 gives 24 samples.
  p.half_width = blob.radius * std::sqrt(l[0][0] * l[0][0] + l[0][1] * l[0][1] + l[0][2] * l[0][2]);
  p.half_height =
      blob.radius * std::sqrt(l[1][0] * l[1][0] + l[1][1] * l[1][1] + l[1][2] * l[1][2]);
  return p;
}

void DrawBlob(const Projected& p, int32_t index, const Mat3& to_unit_transposed, SampleGrid& grid) {
  int x0 = std::max(0, static_cast<int>(std::floor(p.center.x - p.half_width)));
  int x1 = std::min(grid.width - 1, static_cast<int>(std::ceil(p.center.x + p.half_width)));
  int y0 = std::max(0, static_cast<int>(std::floor(p.center.y - p.half_height)));
  int y1 = std::min(grid.height - 1, static_cast<int>(std::ceil(p.center.y + p.half_height)));
  const Vec3 b = p.column_z;
  float bb = Dot(b, b);
  for (int y = y0; y <= y1; ++y) {
    float dy = static_cast<float>(y) + 0.5f - p.center.y;
    for (int x = x0; x <= x1; ++x) {
      float dx = static_cast<float>(x) + 0.5f - p.center.x;
      // Along the line of sight the unit-ball point is a + b * z; setting its length to 1 gives a
      // quadratic in z. A negative discriminant means the sample misses the blob.
      Vec3 a = p.column_x * dx + p.column_y * dy;
      float ab = Dot(a, b);
      float disc = ab * ab - bb * (Dot(a, a) - 1);
      if (disc < 0) continue;
      // The smaller root is the side facing the viewer.
      float z = (-ab - std::sqrt(disc)) / bb;
      float depth = p.center.z + z;
      Sample& s = grid.At(x, y);
      // On equal depth the blob drawn earlier stays.
      if (s.blob >= 0 && s.depth <= depth) continue;
      s.depth = depth;
      s.blob = index;
      // On a unit ball the surface point is its own normal. The transposed map then carries it to
      // the view, where stretching requires normalizing again.
      s.normal = a + b * z;
      s.view_normal = Normalize(to_unit_transposed * s.normal);
    }
  }
}

}  // namespace

void Rasterize(const Figure& figure, const SampleView& view, int width, int height,
               SampleGrid& grid) {
  grid.width = width;
  grid.height = height;
  // Clears every sample, so a grid can be used again.
  grid.samples.assign(static_cast<size_t>(width) * height, Sample{});
  Mat3 inverse = Inverse(view.linear);
  for (size_t i = 0; i < figure.blobs.size(); ++i) {
    Projected p = Project(figure.blobs[i], view, inverse);
    DrawBlob(p, static_cast<int32_t>(i), Transpose(p.to_unit), grid);
  }
}
