#include "render/regions.h"

#include <cstdlib>

#include "base/failure.h"
#include "base/shared_state.h"
#include "render/mask_runs.h"
#include "render/mask_sheet.h"
#include "render/surfaces.h"
#include "script/action_model.h"
#include "settings/settings.h"

HRGN* region_cache = nullptr;
HRGN* mirrored_region_cache = nullptr;
HRGN current_region = nullptr;

namespace {

MaskSheet MaskInMemory() {
  return {mask_bits, mask_stride, mask_height, mask_columns, mask_inverted};
}

int32_t ImageCount() { return animation_context->image_count; }

HRGN* AllocateCache() {
  const size_t bytes = sizeof(HRGN) * static_cast<size_t>(ImageCount());
  auto* cache = static_cast<HRGN*>(AllocOrQuit(bytes));
  if (cache == nullptr) return nullptr;
  for (int32_t i = 0; i < ImageCount(); ++i) cache[i] = nullptr;
  return cache;
}

void FillCache(HRGN* cache, int32_t mirrored) {
  for (int32_t i = 0; i < ImageCount(); ++i) cache[i] = BuildImageRegion(i, mirrored);
}

void ReleaseCache(HRGN*& cache) {
  if (cache == nullptr) return;
  for (int32_t i = 0; i < ImageCount(); ++i) {
    if (cache[i] != nullptr) DeleteObject(cache[i]);
  }
  std::free(cache);
  cache = nullptr;
}

// The window would own a cached region handed to it, so it gets a copy.
HRGN CopyOfCachedRegion() {
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  if (copy == nullptr) return nullptr;
  HRGN* cache = current_mirrored == 1 ? mirrored_region_cache : region_cache;
  CombineRgn(copy, cache[current_image], nullptr, RGN_COPY);
  return copy;
}

}  // namespace

// The runs are found in the sheet's cell and enlarged by the scale: each
// becomes a run as many pixels wide, as many times as long.
HRGN BuildImageRegion(int32_t cell, int32_t mirrored) {
  HRGN region = nullptr;
  const int32_t s = display_scale;
  ForEachOpaqueRun(MaskInMemory(), cell, mirrored, SheetCellWidth(), SheetCellHeight(),
                   [&region, s](const RunRect& run) {
                     HRGN piece =
                         CreateRectRgn(run.left * s, run.top * s, run.right * s, run.bottom * s);
                     if (region == nullptr) {
                       region = piece;
                       return;
                     }
                     CombineRgn(region, region, piece, RGN_OR);
                     DeleteObject(piece);
                   });
  return region;
}

int BuildRegionCache() {
  if ((region_cache = AllocateCache()) == nullptr) return 0;
  if ((mirrored_region_cache = AllocateCache()) == nullptr) return 0;
  FillCache(region_cache, 0);
  FillCache(mirrored_region_cache, 1);
  return 1;
}

void ApplyImageRegion() {
  current_region = nullptr;
  if (DrawingMode() == RegionCache) {
    current_region = CopyOfCachedRegion();
    if (current_region == nullptr) return;
  } else {
    current_region = BuildImageRegion(current_image, current_mirrored);
  }
  if (current_region != nullptr) SetWindowRgn(main_window, current_region, TRUE);
}

void ReleaseRegionCaches() {
  ReleaseCache(region_cache);
  ReleaseCache(mirrored_region_cache);
}
