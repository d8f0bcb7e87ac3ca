// The About dialog's photograph: our cat sitting on a cushion, painted with
// soft light from the same rig as the sheet. Shown as it is, so it blends
// freely: several samples per pixel, smooth shading, a blurred backdrop.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "markings.h"
#include "pictures.h"
#include "pixel_art.h"
#include "pose_table.h"
#include "raster.h"

namespace {

// With kSamples each way, the grid that PhotoPicture rasterizes is 500 by 604 samples.
constexpr int kWidth = 125, kHeight = 151;
constexpr int kSamples = 4;
constexpr float kScale = 3.0f;  // photograph pixels per sheet pixel

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb CoatColor(Coat coat) {
  switch (coat) {
    case Coat::kCream:
      return {1.0f, 0.96f, 0.9f};
    case Coat::kPink:
      return {0.96f, 0.62f, 0.66f};
    case Coat::kStripe:
      return {0.84f, 0.5f, 0.22f};
    case Coat::kFur:
      break;
  }
  return {0.95f, 0.62f, 0.3f};
}

// A little grain, the same on every run.
float Grain(int x, int y) {
  // Unsigned arithmetic lets the products wrap instead of overflowing. The low byte of the mixed
  // value, 0 to 255, becomes -0.5 to 0.5.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xff) / 255.0f - 0.5f;
}

// Takes picture pixels, fractions included, not sample positions. The wall weight is 1 at the top
// left corner and is clamped to 0 at the bottom right, where (50 + 151) / 181.2 exceeds 1.
Rgb Backdrop(float x, float y) {
  // A warm wall, lighter toward the upper left, and a blue cushion below.
  float wall = std::clamp(1.0f - (x * 0.4f + y) / (kHeight * 1.2f), 0.0f, 1.0f);
  Rgb color = Mix({0.52f, 0.46f, 0.42f}, {0.93f, 0.86f, 0.74f}, wall);
  // An ellipse centred at (62.5, 140.4) with half-axes 77.5 and 24.2, so it runs off the picture
  // at both sides and at the bottom.
  float cx = (x - kWidth * 0.5f) / (kWidth * 0.62f), cy = (y - kHeight * 0.93f) / (kHeight * 0.16f);
  float cushion = cx * cx + cy * cy;
  if (cushion < 1) {
    // Lightest at the cushion's top edge: cy = -1 gives 1.0, its centre 0.775.
    float shade = std::clamp(0.55f + 0.45f * (1 - cy) * 0.5f, 0.0f, 1.0f);
    color = Mix({0.18f, 0.26f, 0.45f}, {0.38f, 0.5f, 0.74f}, shade);
  }
  return color;
}

// The caller must have checked that the sample hit a blob, as s.blob is used as an index here. x
// and y are sample positions, so the grain varies within a pixel and is softened by the averaging.
Rgb CatSample(const Figure& figure, const Sample& s, int x, int y) {
  const Blob& blob = figure.blobs[s.blob];
  // Markings are looked up by the normal in the blob's own space, so they turn with the cat; the
  // lighting below uses the normal in the view.
  Rgb base = CoatColor(SurfaceCoat(blob, s.normal));
  float light = std::max(0.0f, Dot(s.view_normal, LightDirection()));
  // Normals toward the viewer have negative z: a surface seen head-on (z = -1) gets no rim light,
  // one at the silhouette (z = 0) the full 0.15.
  float rim = std::pow(std::max(0.0f, 1.0f + s.view_normal.z), 3.0f) * 0.15f;
  // Ranges from 0.42 unlit to 1.10 fully lit before the rim, so a channel may pass 1; Pack clamps
  // it after averaging.
  float shade = (0.42f + 0.68f * light) * (blob.far ? 0.8f : 1.0f) + rim;
  shade *= 1.0f + 0.06f * Grain(x, y);
  return {base.r * shade, base.g * shade, base.b * shade};
}

// Gives 0x00RRGGBB, the pixel layout of CAIRO_FORMAT_RGB24. For example {1.1, 0.5, 0} is clamped
// and rounded to 0xff8000.
uint32_t Pack(Rgb c) {
  auto channel = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Fields not named here stay at their keep values and so come from image 3's pose. A view of 68 is
// most of the way to facing the viewer (90).
Pose PortraitPose() { return Apply(ImagePose(3), {.view = 68, .head_yaw = 16, .head_pitch = 4}); }

// Only adds to the path. Restoring the matrix before the caller fills is fine because cairo fixes
// path points as they are added and does not save the path with the state. The path should be
// empty on entry, or the arc is joined to its current point by a line.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void FillEllipse(cairo_t* cr, double x, double y, double rx, double ry, double r, double g,
                 double b) {
  cairo_set_source_rgb(cr, r, g, b);
  Ellipse(cr, x, y, rx, ry);
  cairo_fill(cr);
}

// A green eye with a slit pupil and a shine; narrower when seen from aside.
void PaintEye(cairo_t* cr, Vec3 at, float across) {
  // Painted back to front: dark rim, iris, pupil, shine. Only the first three narrow with
  // `across`; at 0.6 the rim's half-width falls from 5.6 to 3.36.
  FillEllipse(cr, at.x, at.y, 5.6 * across, 6.0, 0.24, 0.14, 0.08);
  FillEllipse(cr, at.x, at.y, 4.8 * across, 5.2, 0.45, 0.72, 0.25);
  FillEllipse(cr, at.x, at.y, 2.6 * across, 4.6, 0.06, 0.04, 0.03);
  FillEllipse(cr, at.x - 1.6, at.y - 2.2, 1.5, 1.5, 1, 1, 1);
}

void PaintNose(cairo_t* cr, Vec3 at) {
  cairo_set_source_rgb(cr, 0.86, 0.45, 0.5);
  cairo_move_to(cr, at.x - 3.0, at.y - 1.4);
  cairo_line_to(cr, at.x + 3.0, at.y - 1.4);
  cairo_line_to(cr, at.x, at.y + 2.0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void PaintMouth(cairo_t* cr, Vec3 at) {
  cairo_set_source_rgb(cr, 0.35, 0.2, 0.15);
  cairo_set_line_width(cr, 0.8);
  // Two mirrored curves that meet at the centre, 0.8 above the given point, each sagging between
  // there and its corner.
  cairo_move_to(cr, at.x - 2.5, at.y - 0.4);
  cairo_curve_to(cr, at.x - 1.2, at.y + 1.2, at.x, at.y + 0.6, at.x, at.y - 0.8);
  cairo_curve_to(cr, at.x, at.y + 0.6, at.x + 1.2, at.y + 1.2, at.x + 2.5, at.y - 0.4);
  cairo_stroke(cr);
}

void PaintWhiskers(cairo_t* cr, Vec3 at, Vec3 direction) {
  float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // Whiskers pointing almost straight at or away from the viewer are left out, which also keeps
  // the division below away from zero.
  if (length < 0.3f) return;
  float dx = direction.x / length, dy = direction.y / length;
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 0.6);
  // The bend is added to the unit direction's y, fanning three whiskers from one root: for a level
  // direction the tips end 3.06 pixels above, level with and 3.4 below it.
  for (float bend : {-0.18f, 0.0f, 0.2f}) {
    cairo_move_to(cr, at.x, at.y);
    cairo_rel_line_to(cr, dx * 17, (dy + bend) * 17);
  }
  cairo_stroke(cr);
}

// Eyes, nose, mouth and whiskers, painted where the rig puts them.
void PaintFace(cairo_t* cr, const Figure& figure, const ArtView& view) {
  // The inverse transpose keeps normals perpendicular to the surface even if the turn is not a
  // pure rotation.
  Mat3 normals = Transpose(Inverse(figure.turn));
  for (const Feature& f : figure.features) {
    Vec3 at = PicturePoint(figure, view, f.at);
    Vec3 n = Normalize(normals * f.normal);
    // Skips features that face away, and those within about 9 degrees of the silhouette, where
    // they would be seen edge-on.
    if (n.z > -0.15f) continue;
    switch (f.kind) {
      case FeatureKind::kEye:
        // Foreshortening from the sideways part of the normal: n.x = 0.6 gives 0.8, and the floor
        // of 0.6 takes over beyond n.x = 0.8.
        PaintEye(cr, at, std::max(0.6f, std::sqrt(std::max(0.0f, 1 - n.x * n.x))));
        break;
      case FeatureKind::kNose:
        PaintNose(cr, at);
        break;
      case FeatureKind::kMouth:
        PaintMouth(cr, at);
        break;
      case FeatureKind::kWhisker:
        // A direction along the whisker, not a normal, so it goes through the turn itself.
        PaintWhiskers(cr, at, figure.turn * f.direction);
        break;
    }
  }
}

// The cat and its backdrop, several samples to a pixel, averaged.
void PaintSamples(const Figure& figure, const SampleGrid& grid, cairo_surface_t* surface) {
  uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          int gx = x * kSamples + sx, gy = y * kSamples + sy;
          const Sample& s = grid.At(gx, gy);
          // Dividing by kSamples takes the sample position back to picture pixels: gx = 5 becomes
          // 1.25.
          Rgb c = s.blob >= 0 ? CatSample(figure, s, gx, gy)
                              : Backdrop(gx / float(kSamples), gy / float(kSamples));
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      }
      float k = 1.0f / (kSamples * kSamples);
      // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = Pack({sum.r * k, sum.g * k, sum.b * k});
    }
  }
  // The pixels were written behind cairo's back; it has to be told before PaintFace draws over
  // them.
  cairo_surface_mark_dirty(surface);
}

DibPicture SurfacePicture(cairo_surface_t* surface) {
  // Finishes pending cairo drawing, so that the face is in memory before the pixels are read.
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  DibPicture photo;
  photo.width = kWidth;
  photo.height = kHeight;
  photo.bits_per_pixel = 24;
  photo.colors.resize(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < kWidth; ++x) {
      // The top byte of an RGB24 pixel is unused and may hold anything, so it is masked off.
      photo.colors[static_cast<size_t>(y) * kWidth + x] = row[x] & 0xffffff;
    }
  }
  return photo;
}

}  // namespace

DibPicture PhotoPicture() {
  Figure figure = BuildFigure(PortraitPose());
  ArtView view{kScale, 0, 0};
  // Projected with a zero origin first, the pivot shows how far the origin must move to put it at
  // (62.5, 93.62).
  Vec3 middle = PicturePoint(figure, view, figure.pivot);
  view.origin_x = kWidth * 0.5f - middle.x;
  view.origin_y = kHeight * 0.62f - middle.y;
  // The same view enlarged by kSamples, 12 samples per sheet pixel, origin included. Both must
  // stay in step, or the face painted through `view` slides off the head drawn through `samples`.
  SampleView samples =
      MakeSampleView(figure, kScale * kSamples, view.origin_x * kSamples, view.origin_y * kSamples);
  SampleGrid grid;
  Rasterize(figure, samples, kWidth * kSamples, kHeight * kSamples, grid);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  PaintSamples(figure, grid, surface);
  cairo_t* cr = cairo_create(surface);
  PaintFace(cr, figure, view);
  cairo_destroy(cr);
  DibPicture photo = SurfacePicture(surface);
  cairo_surface_destroy(surface);
  return photo;
}
