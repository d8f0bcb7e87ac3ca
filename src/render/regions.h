// The cat window's shape in the two region display modes: the opaque
// pixels of the image on show, read from the mask row by row into bands and
// made a region in one call.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

extern HRGN* region_cache;           // RegionCache: one region per cell, once built
extern HRGN* mirrored_region_cache;  // RegionCache: the same, mirrored
extern HRGN current_region;          // last given to the window, which owns it

// The shape of `cell` drawn normally or mirrored; null when it has no
// opaque pixel.
HRGN BuildImageRegion(int32_t cell, int32_t mirrored);
// Makes both caches, empty: each shape is built on its first use, so
// start-up builds one and a cat that shows few images builds few. 0 after
// an allocation failure (already reported).
int BuildRegionCache();
// RegionCache: the cached shape of `cell` drawn normally or mirrored,
// built now if it is not yet; null when it has no opaque pixel.
HRGN CachedImageRegion(int32_t cell, int32_t mirrored);
// Gives the cat window the shape of the image on show.
void ApplyImageRegion();
// Releases both caches and every region in them, and the rectangle list
// the shapes are built in.
void ReleaseRegionCaches();
