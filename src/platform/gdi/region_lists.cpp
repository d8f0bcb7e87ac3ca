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

// The storage a list gave up is taken again unless it holds more than
// twice what is needed: a place that once held a long list would keep its
// room for the program's life.
template <typename Rect>
void TakeInto(std::vector<Rect>& into, std::span<const Rect> rects) {
  if (into.capacity() > 2 * rects.size()) std::vector<Rect>().swap(into);
  into.assign(rects.begin(), rects.end());
}

}  // namespace

void WatchMadeRegion(KeptLists& kept, const void* region, uint64_t number) {
  kept.made_lately[kept.next_made] = {region, number};
  kept.next_made = (kept.next_made + 1) % kWatchedRegions;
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
  TakeInto(list->given, given);
  TakeInto(list->made, made);
  list->key = ShapeKey(made);
  list->last_use = ++kept.uses;
  list->number = NumberList(kept);
  return list;
}
