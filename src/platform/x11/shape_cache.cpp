#include "platform/x11/shape_cache.h"

#include <algorithm>
#include <cstring>

uint64_t ShapeKey(std::span<const RegionRect> rectangles) {
  // A rectangle is one 64-bit word: one multiply for each, two chains.
  static_assert(sizeof(RegionRect) == sizeof(uint64_t));
  constexpr uint64_t kPrime = 0x100000001b3u;
  uint64_t even = 0xcbf29ce484222325u ^ rectangles.size(), odd = 0x84222325cbf29ce4u;
  size_t i = 0;
  for (; i + 1 < rectangles.size(); i += 2) {
    uint64_t words[2];
    std::memcpy(words, &rectangles[i], sizeof words);
    even = (even ^ words[0]) * kPrime;
    odd = (odd ^ words[1]) * kPrime;
  }
  if (i < rectangles.size()) {
    uint64_t word;
    std::memcpy(&word, &rectangles[i], sizeof word);
    even = (even ^ word) * kPrime;
  }
  return even ^ (odd >> 1 | odd << 63);
}

CachedShape* FindShape(ShapeCache& cache, std::span<const RegionRect> rectangles, uint64_t key) {
  for (CachedShape& shape : cache.shapes) {
    if (shape.key != key || shape.rectangles.size() != rectangles.size()) continue;
    if (!rectangles.empty() &&
        std::memcmp(shape.rectangles.data(), rectangles.data(), rectangles.size_bytes()) != 0) {
      continue;
    }
    shape.last_use = ++cache.uses;
    return &shape;
  }
  return nullptr;
}

const CachedShape* ShapeToEvict(const ShapeCache& cache, size_t count) {
  if (cache.shapes.empty()) return nullptr;
  if (cache.shapes.size() < kMostCachedShapes &&
      cache.rectangles + count <= kMostCachedRectangles) {
    return nullptr;
  }
  return &*std::min_element(
      cache.shapes.begin(), cache.shapes.end(),
      [](const CachedShape& a, const CachedShape& b) { return a.last_use < b.last_use; });
}

CachedShape& AddShape(ShapeCache& cache, std::span<const RegionRect> rectangles, uint64_t key,
                      unsigned long server) {
  CachedShape& shape = cache.shapes.emplace_back();
  shape.key = key;
  shape.last_use = ++cache.uses;
  shape.server = server;
  shape.rectangles.assign(rectangles.begin(), rectangles.end());
  cache.rectangles += rectangles.size();
  return shape;
}

unsigned long RemoveShape(ShapeCache& cache, const CachedShape& shape) {
  const unsigned long server = shape.server;
  auto at = cache.shapes.begin() + (&shape - cache.shapes.data());
  cache.rectangles -= at->rectangles.size();
  // The order of the shapes means nothing: the last one takes the place.
  if (at != cache.shapes.end() - 1) *at = std::move(cache.shapes.back());
  cache.shapes.pop_back();
  return server;
}
