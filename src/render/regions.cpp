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
  CombineRgn(copy, CachedImageRegion(current_image, current_mirrored), nullptr, RGN_COPY);
  return copy;
}

// The rectangles of the shape being built, kept from one build to the next:
// room for the most a cell can have, a run on every other pixel of a row.
RGNDATA* run_list = nullptr;
size_t run_list_room = 0;

RGNDATA* RunList() {
  const size_t room =
      static_cast<size_t>(SheetCellHeight()) * static_cast<size_t>((SheetCellWidth() + 1) / 2);
  if (room <= run_list_room) return run_list;
  std::free(run_list);
  run_list = static_cast<RGNDATA*>(std::malloc(sizeof(RGNDATAHEADER) + room * sizeof(RECT)));
  run_list_room = run_list != nullptr ? room : 0;
  return run_list;
}

// Appends each run to the list, enlarged by the scale when there is one;
// called for every run of every shape, so kept inline even where the build
// is for size.
template <bool kScaled>
struct RunsInto {
  RECT* next;
  int32_t scale;
  [[gnu::always_inline]] void operator()(const RunRect& run) {
    if constexpr (kScaled) {
      *next++ = {run.left * scale, run.top * scale, run.right * scale, run.bottom * scale};
    } else {
      *next++ = {run.left, run.top, run.right, run.bottom};
    }
  }
};

// The runs of the cell written from `first` on; the end of them.
template <bool kScaled>
RECT* WriteRuns(RECT* first, int32_t cell, int32_t mirrored) {
  RunsInto<kScaled> runs{first, display_scale};
  ForEachOpaqueRun(MaskInMemory(), cell, mirrored, SheetCellWidth(), SheetCellHeight(), runs);
  return runs.next;
}

void ReleaseRunList() {
  std::free(run_list);
  run_list = nullptr;
  run_list_room = 0;
}

}  // namespace

// The runs are found in the sheet's cell, in bands, and enlarged by the
// scale: each band's rectangles as many times as wide and as tall.
HRGN BuildImageRegion(int32_t cell, int32_t mirrored) {
  RGNDATA* data = RunList();
  if (data == nullptr) return nullptr;
  RECT* const first = reinterpret_cast<RECT*>(data->Buffer);
  RECT* const end = display_scale == 1 ? WriteRuns<false>(first, cell, mirrored)
                                       : WriteRuns<true>(first, cell, mirrored);
  const auto count = static_cast<DWORD>(end - first);
  if (count == 0) return nullptr;
  const DWORD bytes = static_cast<DWORD>(count * sizeof(RECT));
  data->rdh = {
      sizeof(RGNDATAHEADER), RDH_RECTANGLES, count, bytes, {0, 0, frame_width, frame_height}};
  return ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER)) + bytes, data);
}

int BuildRegionCache() {
  if ((region_cache = AllocateCache()) == nullptr) return 0;
  if ((mirrored_region_cache = AllocateCache()) == nullptr) return 0;
  return 1;
}

// A cell without a shape (no opaque pixel, or a build that failed) stays
// empty and is tried again on its next use, as a shape built on demand is.
HRGN CachedImageRegion(int32_t cell, int32_t mirrored) {
  HRGN* cache = mirrored == 1 ? mirrored_region_cache : region_cache;
  if (cache[cell] == nullptr) cache[cell] = BuildImageRegion(cell, mirrored);
  return cache[cell];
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
  ReleaseRunList();
}
