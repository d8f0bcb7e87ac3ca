/*
 * Reduces a picture to 256 colours, with entry 0 kept for the pure black background.
 * QuantizeOnBlack collects the opaque pixels, MedianCut groups them into at most 255 boxes,
 * Average makes one entry of each box, and NearestEntry maps the pixels back. Background pixels
 * take no part in the grouping, so they don't darken the entries.
 */
#include "palette_quantizer.h"

#include <algorithm>
#include <array>

namespace {

int Channel(uint32_t rgb, int c) { return static_cast<int>((rgb >> (16 - 8 * c)) & 0xff); }

struct Box {
  std::vector<uint32_t> colors;
  int widest = 0;  // channel
  int range = 0;
};

// An empty list leaves range at 0, because high - low is then negative. On a tie the earlier
// channel wins.
Box MakeBox(std::vector<uint32_t> colors) {
  Box box;
  box.colors = std::move(colors);
  for (int c = 0; c < 3; ++c) {
    int low = 255, high = 0;
    for (uint32_t rgb : box.colors) {
      low = std::min(low, Channel(rgb, c));
      high = std::max(high, Channel(rgb, c));
    }
    if (high - low > box.range) box.range = high - low, box.widest = c;
  }
  return box;
}

// Splits the box with the widest colour range at its median until there
// are `count` boxes (or no box can be split).
std::vector<Box> MedianCut(std::vector<uint32_t> colors, size_t count) {
  std::vector<Box> boxes;
  boxes.push_back(MakeBox(std::move(colors)));
  while (boxes.size() < count) {
    auto widest = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.range < b.range; });
    // A widest range of 0 means every box holds a single colour, so splitting further would gain
    // nothing and fewer than `count` boxes come back.
    if (widest->range == 0 || widest->colors.size() < 2) break;
    std::vector<uint32_t> all = std::move(widest->colors);
    int c = widest->widest;
    // A stable sort keeps equal values in their input order, so the halves, and with them the
    // palette, are the same on every run.
    std::stable_sort(all.begin(), all.end(),
                     [c](uint32_t a, uint32_t b) { return Channel(a, c) < Channel(b, c); });
    size_t half = all.size() / 2;
    *widest = MakeBox(std::vector<uint32_t>(all.begin(), all.begin() + half));
    // push_back may move the boxes and leave `widest` dangling, so the first half is stored
    // through it before this. Both halves hold at least one colour, which Average needs for its
    // division.
    boxes.push_back(MakeBox(std::vector<uint32_t>(all.begin() + half, all.end())));
  }
  return boxes;
}

uint32_t Average(const Box& box) {
  std::array<uint64_t, 3> sum{};
  for (uint32_t rgb : box.colors) {
    for (int c = 0; c < 3; ++c) sum[c] += Channel(rgb, c);
  }
  uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) {
    // Adding half the count rounds to nearest: 10 and 11 give (21 + 1) / 2 = 11.
    rgb |= static_cast<uint32_t>((sum[c] + box.colors.size() / 2) / box.colors.size())
           << (16 - 8 * c);
  }
  return rgb == 0 ? 0x010101 : rgb;  // pure black is reserved for the background
}

}  // namespace

// Compares squared RGB distances from entry `first` on; a tie goes to the lower index.
uint8_t NearestEntry(std::span<const uint32_t> palette, uint32_t rgb, int first) {
  int best = first;
  long best_distance = -1;
  for (int i = first; i < static_cast<int>(palette.size()); ++i) {
    long distance = 0;
    for (int c = 0; c < 3; ++c) {
      long d = Channel(palette[i], c) - Channel(rgb, c);
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
  }
  return static_cast<uint8_t>(best);
}

DibPicture QuantizeOnBlack(int width, int height, std::span<const uint32_t> colors,
                           std::span<const uint8_t> opaque) {
  // Repeated colours are kept, so common ones weigh more in the medians and averages.
  std::vector<uint32_t> shown;
  for (size_t i = 0; i < colors.size(); ++i) {
    if (opaque[i]) shown.push_back(colors[i]);
  }
  DibPicture picture;
  picture.width = width;
  picture.height = height;
  picture.bits_per_pixel = 8;
  picture.palette.assign(1, 0x000000);
  if (!shown.empty()) {
    for (const Box& box : MedianCut(std::move(shown), 255)) picture.palette.push_back(Average(box));
  }
  // The padding is nearly black, not pure black, so an opaque pixel matched to it still differs
  // from the background.
  picture.palette.resize(256, 0x010101);
  picture.indices.assign(colors.size(), 0);
  for (size_t i = 0; i < colors.size(); ++i) {
    if (opaque[i]) picture.indices[i] = NearestEntry(picture.palette, colors[i], 1);
  }
  return picture;
}
