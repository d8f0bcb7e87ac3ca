#include "platform/x11/shape_cache.h"

#include <algorithm>
#include <cstring>

namespace {

// The index: open addressing with linear probing, at most half full. A
// slot holds a shape's place in `shapes` plus one; 0 is an empty slot.
constexpr size_t kSlots = 2 * kMostCachedShapes;
static_assert((kSlots & (kSlots - 1)) == 0 && kSlots <= 65536);

size_t Home(uint64_t key) { return static_cast<size_t>(key ^ key >> 32) & (kSlots - 1); }
size_t Next(size_t slot) { return (slot + 1) & (kSlots - 1); }

// False for a shape found by its list alone, which keeps no copy.
bool SameRectangles(const CachedShape& shape, std::span<const RegionRect> rectangles) {
  if (shape.count != rectangles.size()) return false;
  return rectangles.empty() ||
         (shape.rectangles != nullptr &&
          std::memcmp(shape.rectangles.get(), rectangles.data(), rectangles.size_bytes()) == 0);
}

size_t SlotOf(const ShapeCache& cache, size_t place) {
  size_t slot = Home(cache.shapes[place].key);
  while (cache.index[slot] != place + 1) slot = Next(slot);
  return slot;
}

// Empties `slot`, moving back the entries after it that would otherwise
// no longer be found from their home slots.
void EmptySlot(ShapeCache& cache, size_t slot) {
  cache.index[slot] = 0;
  for (size_t next = Next(slot); cache.index[next] != 0; next = Next(next)) {
    const size_t home = Home(cache.shapes[cache.index[next] - 1u].key);
    const bool stays = slot < next ? home > slot && home <= next : home > slot || home <= next;
    if (stays) continue;
    cache.index[slot] = cache.index[next];
    cache.index[next] = 0;
    slot = next;
  }
}

}  // namespace

CachedShape* FindShape(ShapeCache& cache, std::span<const RegionRect> rectangles, uint64_t key,
                       uint64_t list) {
  if (cache.index.empty()) return nullptr;
  for (size_t slot = Home(key); cache.index[slot] != 0; slot = Next(slot)) {
    CachedShape& shape = cache.shapes[cache.index[slot] - 1u];
    if (shape.key != key) continue;
    if (list == 0 || shape.list != list) {
      if (!SameRectangles(shape, rectangles)) continue;
      if (list != 0) shape.list = list;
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
                      unsigned long server, uint64_t list, bool by_content) {
  if (cache.index.empty()) cache.index.assign(kSlots, 0);  // only windows with shapes pay
  size_t slot = Home(key);
  while (cache.index[slot] != 0) slot = Next(slot);
  cache.index[slot] = static_cast<uint16_t>(cache.shapes.size() + 1);
  CachedShape& shape = cache.shapes.emplace_back();
  shape.key = key;
  shape.last_use = ++cache.uses;
  shape.server = static_cast<uint32_t>(server);
  shape.list = list;
  shape.count = static_cast<uint32_t>(rectangles.size());
  if ((by_content || list == 0) && !rectangles.empty()) {
    shape.rectangles = std::make_unique_for_overwrite<RegionRect[]>(rectangles.size());
    std::memcpy(shape.rectangles.get(), rectangles.data(), rectangles.size_bytes());
  }
  cache.rectangles += rectangles.size();
  return shape;
}

unsigned long RemoveShape(ShapeCache& cache, const CachedShape& shape) {
  const unsigned long server = shape.server;
  const auto place = static_cast<size_t>(&shape - cache.shapes.data());
  const size_t last = cache.shapes.size() - 1;
  cache.rectangles -= shape.count;
  EmptySlot(cache, SlotOf(cache, place));
  // The order of the shapes means nothing: the last one takes the place.
  if (place != last) {
    cache.index[SlotOf(cache, last)] = static_cast<uint16_t>(place + 1);
    cache.shapes[place] = std::move(cache.shapes[last]);
  }
  cache.shapes.pop_back();
  return server;
}
