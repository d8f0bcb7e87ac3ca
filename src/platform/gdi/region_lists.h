// The rectangle lists regions were lately made from (ExtCreateRegion), each
// kept with the banded rectangles made of it: a window shaped on demand is
// given the same few lists over and over (a walking cat's six images a
// direction), and a list given again is recognised by its bytes, exactly,
// and its rectangles copied instead of checked and banded anew.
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

struct KeptList {
  std::vector<RECT> given;
  std::vector<RegionRect> made;
  uint64_t key = 0;       // ShapeKey of `made`
  uint64_t last_use = 0;  // the lists' use count when last found or kept
  // Given when kept and never again, to no other list: a list is not
  // changed once kept, so regions copied from lists of one number hold the
  // same rectangles.
  uint64_t number = 0;
};

struct KeptLists {
  KeptList lists[kKeptLists];
  size_t count = 0;  // the first `count` lists are in use
  uint64_t uses = 0;
};

// The kept list with exactly these rectangles, counted as used now; nullptr
// when there is none.
const KeptList* FindKeptList(KeptLists& kept, std::span<const RECT> given);

// Keeps `given` with what was made of it as used now, in place of the least
// recently used list when all are in use; nullptr (nothing kept) for an
// empty list or one longer than kMostKeptListRectangles. A pointer into the
// lists lasts until the next KeepList.
const KeptList* KeepList(KeptLists& kept, std::span<const RECT> given,
                         std::span<const RegionRect> made);
