// Depth-buffered drawing of a figure's blobs at several times the final
// size: for every sample, the nearest blob and its surface normals.
#pragma once

#include <cstdint>
#include <vector>

#include "figure.h"

// Pose space to sample space: sample = linear * p + offset (x right, y down,
// z away from the viewer, in samples).
struct SampleView {
  Mat3 linear;
  Vec3 offset;
  float scale = 1;  // samples per sheet pixel
};

// The view of a figure at `scale` samples per sheet pixel, with the view
// space point (0, 0) at sample (origin_x, origin_y).
SampleView MakeSampleView(const Figure& figure, float scale, float origin_x, float origin_y);

struct Sample {
  float depth = 0;    // in samples; smaller is nearer
  int32_t blob = -1;  // -1: background
  Vec3 normal;        // on the blob, in pose space
  Vec3 view_normal;   // in sample space, for lighting
};

struct SampleGrid {
  int width = 0, height = 0;
  std::vector<Sample> samples;
  Sample& At(int x, int y) { return samples[static_cast<size_t>(y) * width + x]; }
  const Sample& At(int x, int y) const { return samples[static_cast<size_t>(y) * width + x]; }
};

void Rasterize(const Figure& figure, const SampleView& view, int width, int height,
               SampleGrid& grid);

// Where a pose-space point lands, in samples.
inline Vec3 ToSamples(const SampleView& view, Vec3 p) { return view.linear * p + view.offset; }

Mat3 Inverse(const Mat3& a);
