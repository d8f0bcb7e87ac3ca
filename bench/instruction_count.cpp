// Runs one measured operation many times for callgrind, which counts only
// inside the functions scripts/bench.sh toggles collection on:
//   tazu-instructions plain|choose|load|shape|walk|cached|shapes COUNT
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/shared_state.h"
#include "bench_scenes.h"
#include "engine/tick_step.h"
#include "render/regions.h"
#include "script/action_model.h"
#include "script/script_loader.h"
#include "script/script_text.h"
#include "settings/settings.h"
#include "shape_scene.h"

namespace {

int Ticks(TickScene (*make_scene)(), long count) {
  if (!LoadBuiltinScript()) return 1;
  const TickScene scene = make_scene();
  for (long i = 0; i < count; ++i) {
    EnterScene(scene);
    TickStep();
  }
  FreeScript();
  return 0;
}

int Loads(long count) {
  for (long i = 0; i < count; ++i) {
    if (!LoadBuiltinScript()) return 1;
    FreeScript();
  }
  return 0;
}

// Every shape of the RegionCache mode, both ways, as a cat that shows
// every image builds them (each on its first use).
void BuildEveryShape() {
  for (int32_t i = 0; i < animation_context->image_count; ++i) {
    CachedImageRegion(i, 0);
    CachedImageRegion(i, 1);
  }
}

// The window's shape on a change of image, every image drawn both ways in
// turn: built from the mask (RegionOnDemand) or copied from the cache
// (RegionCache, every shape built beforehand).
int ShapeChanges(int32_t mode, long count) {
  if (!LoadBuiltinScript() || !LoadBuiltinMask()) return 1;
  active_settings.mode = mode;
  if (mode == RegionCache) {
    if (!BuildRegionCache()) return 1;
    BuildEveryShape();
  }
  const int32_t images = animation_context->image_count;
  for (long i = 0; i < count; ++i) {
    current_image = static_cast<int32_t>(i % images);
    current_mirrored = static_cast<int32_t>(i / images % 2);
    ApplyImageRegion();
  }
  ReleaseRegionCaches();
  FreeBuiltinMask();
  FreeScript();
  return 0;
}

// The window's shape on each change of image of a walk, built from the mask
// (RegionOnDemand): the walking action's images in turn, as a walking cat
// shows them over and over.
int WalkShapes(long count) {
  if (!LoadBuiltinScript() || !LoadBuiltinMask()) return 1;
  active_settings.mode = RegionOnDemand;
  const Action& walk = animation_context->actions[WalkingAction()];
  for (long i = 0; i < count; ++i) {
    const int32_t image = walk.images[i % walk.image_count];
    current_image = std::abs(image) - 1;
    current_mirrored = image > 0 ? 0 : 1;
    ApplyImageRegion();
  }
  ReleaseRegionCaches();
  FreeBuiltinMask();
  FreeScript();
  return 0;
}

// All the shapes of the RegionCache mode: every image, both ways.
int ShapeCaches(long count) {
  if (!LoadBuiltinScript() || !LoadBuiltinMask()) return 1;
  for (long i = 0; i < count; ++i) {
    if (!BuildRegionCache()) return 1;
    BuildEveryShape();
    ReleaseRegionCaches();
  }
  FreeBuiltinMask();
  FreeScript();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s plain|choose|load|shape|walk|cached|shapes COUNT\n", argv[0]);
    return 2;
  }
  const long count = std::strtol(argv[2], nullptr, 10);
  if (std::strcmp(argv[1], "plain") == 0) return Ticks(PlainTickScene, count);
  if (std::strcmp(argv[1], "choose") == 0) return Ticks(ChoosingTickScene, count);
  if (std::strcmp(argv[1], "load") == 0) return Loads(count);
  if (std::strcmp(argv[1], "shape") == 0) return ShapeChanges(RegionOnDemand, count);
  if (std::strcmp(argv[1], "walk") == 0) return WalkShapes(count);
  if (std::strcmp(argv[1], "cached") == 0) return ShapeChanges(RegionCache, count);
  if (std::strcmp(argv[1], "shapes") == 0) return ShapeCaches(count);
  std::fprintf(stderr, "unknown operation: %s\n", argv[1]);
  return 2;
}
