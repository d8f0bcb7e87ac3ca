// The rectangle lists regions were lately made from (ExtCreateRegion), each
// kept with the banded rectangles made of it: a window shaped on demand is
// given the same few lists over and over (a walking cat's six images a
// direction), and a list given again is recognised by its bytes, exactly,
// and its rectangles copied instead of checked and banded anew.
// A list is kept only while its maker lets regions go: a window shaped on
// demand lets each shape's region go at the next change and gives its list
// again, while a program that keeps the regions it makes (a cache of
// shapes) gives each list once, or twice for two images of one shape, and
// keeping those would only cost a copy of each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/region_rectangles.h"

// A cat's shape is 29 to 67 rectangles as given (16 bytes each) and 20 to
// 67 made (8 bytes): eight lists, a walk's six images and two more, take
// about 11 KB. A longer list is not kept, so the lists never take more
// than 8 x 256 x 24 bytes, 48 KB.
inline constexpr size_t kKeptLists = 8;
inline constexpr size_t kMostKeptListRectangles = 256;

// The regions made lately from lists not found kept are watched, each by
// its record and the number it was given: one that no longer lives with
// its number was let go (deleted, or changed). Two: a window holds one
// shape at a time, so of the last two a window shaped on demand was given
// one was let go, where a cache holds both.
inline constexpr size_t kWatchedRegions = 2;

struct MadeRegion {
  const void* region = nullptr;
  uint64_t number = 0;
};

struct KeptList {
  std::vector<RECT> given;
  std::vector<RegionRect> made;
  uint64_t key = 0;       // ShapeKey of `made`
  uint64_t last_use = 0;  // the lists' use count when last found or kept
  // Given when kept (NumberList) and never again: a list is not changed
  // once kept, so regions copied from lists of one number hold the same
  // rectangles.
  uint64_t number = 0;
};

struct KeptLists {
  KeptList lists[kKeptLists];
  size_t count = 0;  // the first `count` lists are in use
  uint64_t uses = 0;
  uint64_t numbers = 0;  // numbers given so far
  // The newest at made_lately[next_made - 1], in a ring.
  MadeRegion made_lately[kWatchedRegions];
  size_t next_made = 0;
};

// The kept list with exactly these rectangles, counted as used now; nullptr
// when there is none.
const KeptList* FindKeptList(KeptLists& kept, std::span<const RECT> given);

// Notes `region`, made now from a list not found kept, under its
// `number`, in place of the oldest region watched.
void WatchMadeRegion(KeptLists& kept, const void* region, uint64_t number);

// A number of its own, for a list made into a region and not kept: the
// regions copied from that one region share it.
uint64_t NumberList(KeptLists& kept);

// Keeps `given` with what was made of it as used now, in place of the least
// recently used list when all are in use; nullptr (nothing kept) for an
// empty list or one longer than kMostKeptListRectangles. A pointer into the
// lists lasts until the next KeepList.
const KeptList* KeepList(KeptLists& kept, std::span<const RECT> given,
                         std::span<const RegionRect> made);
