// The rectangle lists regions were lately made from (ExtCreateRegion), each
// kept with the banded rectangles made of it: a window shaped on demand is
// given the same few lists over and over (a walking cat's six images a
// direction), and a list given again is recognised by its bytes, exactly,
// and its rectangles copied instead of checked and banded anew.
// A list is kept only when it comes again after the region made of it was
// let go (deleted or changed): a window shaped on demand lets each shape's
// region go at the next change, while a program that keeps the regions it
// makes (a cache of shapes) gives each list once, or twice for two images
// of one shape, and keeping those would only cost a copy of each.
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

// The last lists given that were not found kept are remembered by a
// fingerprint, enough to tell that a list may have come before, with the
// region made of it.
inline constexpr size_t kSeenLists = 8;

struct SeenList {
  uint64_t print = 0;  // the fingerprint; 0: none
  // The region last made of the list and the number it was given: while
  // that region lives with that number, its maker holds the list's region.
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
  // Lists not found kept, the newest at seen[next_seen - 1] (in a ring).
  SeenList seen[kSeenLists];
  size_t next_seen = 0;
};

// The kept list with exactly these rectangles, counted as used now; nullptr
// when there is none.
const KeptList* FindKeptList(KeptLists& kept, std::span<const RECT> given);

// The entry of the list with the fingerprint of `given` among the last
// kSeenLists lists asked about (`came` true), or else the oldest entry,
// given to `given` now (`came` false; its region and number for the caller
// to fill in); nullptr for an empty list. Lists that differ may share a
// fingerprint: an entry found says only that keeping `given` may be worth
// its copy.
SeenList* SeenEntry(KeptLists& kept, std::span<const RECT> given, bool& came);

// A number of its own, for a list made into a region and not kept: the
// regions copied from that one region share it.
uint64_t NumberList(KeptLists& kept);

// Keeps `given` with what was made of it as used now, in place of the least
// recently used list when all are in use; nullptr (nothing kept) for an
// empty list or one longer than kMostKeptListRectangles. A pointer into the
// lists lasts until the next KeepList.
const KeptList* KeepList(KeptLists& kept, std::span<const RECT> given,
                         std::span<const RegionRect> made);
