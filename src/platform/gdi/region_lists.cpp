#include "platform/gdi/region_lists.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lists of one count that differ mostly differ at their end (a walking
// cat's legs), so the last rectangle is asked before the whole list.
bool SameList(const KeptList& list, std::span<const RECT> given) {
  return list.given.size() == given.size() && SameRect(list.given.back(), given.back()) &&
         std::memcmp(list.given.data(), given.data(), given.size_bytes()) == 0;
}

// A rectangle's edges in one word, each in a byte of its own.
uint32_t Mixed(const RECT& r) {
  return static_cast<uint32_t>(r.left) ^ static_cast<uint32_t>(r.top) << 8 ^
         static_cast<uint32_t>(r.right) << 16 ^ static_cast<uint32_t>(r.bottom) << 24;
}

// The count and five rectangles (the first, the last and three between,
// at its quarters), in one word: a walking cat's images of one count
// differ in their legs, at the end of the list or within it. Never 0,
// which marks no list.
uint64_t Fingerprint(std::span<const RECT> given) {
  const size_t last = given.size() - 1;
  const auto at = [&](size_t i) { return static_cast<uint64_t>(Mixed(given[i])); };
  const uint64_t ends = at(0) | at(last) << 32;
  const uint64_t quarters = at(last / 4) ^ at(last / 2) << 16 ^ at(last - last / 4) << 32;
  const uint64_t print = ((ends ^ given.size()) * 0x9E3779B97F4A7C15u ^ quarters) * 0x100000001b3u;
  return print != 0 ? print : 1;
}

}  // namespace

SeenList* SeenEntry(KeptLists& kept, std::span<const RECT> given, bool& came) {
  came = false;
  if (given.empty()) return nullptr;
  const uint64_t print = Fingerprint(given);
  for (SeenList& seen : kept.seen) {
    if (seen.print != print) continue;
    came = true;
    return &seen;
  }
  SeenList& oldest = kept.seen[kept.next_seen];
  kept.next_seen = (kept.next_seen + 1) % kSeenLists;
  oldest = {print, nullptr, 0};
  return &oldest;
}

uint64_t NumberList(KeptLists& kept) { return ++kept.numbers; }

const KeptList* FindKeptList(KeptLists& kept, std::span<const RECT> given) {
  if (given.empty()) return nullptr;
  for (size_t i = 0; i < kept.count; ++i) {
    KeptList& list = kept.lists[i];
    if (!SameList(list, given)) continue;
    list.last_use = ++kept.uses;
    return &list;
  }
  return nullptr;
}

const KeptList* KeepList(KeptLists& kept, std::span<const RECT> given,
                         std::span<const RegionRect> made) {
  if (given.empty() || given.size() > kMostKeptListRectangles) return nullptr;
  // All in use: the least recently used list gives its place, and its
  // storage.
  KeptList* list =
      kept.count < kKeptLists
          ? &kept.lists[kept.count++]
          : std::min_element(kept.lists, kept.lists + kept.count,
                             [](const auto& a, const auto& b) { return a.last_use < b.last_use; });
  list->given.assign(given.begin(), given.end());
  list->made.assign(made.begin(), made.end());
  list->key = ShapeKey(made);
  list->last_use = ++kept.uses;
  list->number = NumberList(kept);
  return list;
}
