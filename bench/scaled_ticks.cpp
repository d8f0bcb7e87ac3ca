// Runs the cat's ticks with their moves and paints, in memory (the window
// calls are the tests' stand-ins), at one display mode and scale, for
// callgrind to count inside RunTicks:
//   tazu-scaled-ticks MODE SCALE COUNT
// The screen and the start are the scale's multiples of one layout, and the
// random source is seeded alike, so every scale walks the same path in the
// script's units: the counts differ only by the pixel work.
#include <cstdio>
#include <cstdlib>

#include "../tests/shell/window_stand_ins.h"
#include "base/random_source.h"
#include "base/shared_state.h"
#include "engine/drag.h"
#include "render/painting.h"
#include "render/regions.h"
#include "render/surfaces.h"
#include "script/script_loader.h"
#include "settings/settings.h"

namespace {

constexpr int32_t kFrame = 50;

bool Start(int32_t mode, int32_t scale) {
  display_scale = scale;
  screen_width = 1280 * scale;
  screen_height = 800 * scale;
  window_width = frame_width = kFrame * scale;
  window_height = frame_height = kFrame * scale;
  active_settings = saved_settings = {mode, {0, 0, 0, 0}, 150};
  if (!LoadScript()) return false;
  main_window = FakeWindow(0);
  if (!CreateSurfaces(main_window)) return false;
  if (mode == RegionCache && !BuildRegionCache()) return false;
  SeedRandom(8);
  SetPosition(300 * scale, 500 * scale);
  return true;
}

// Kept out of line: callgrind counts inside it.
[[gnu::noinline]] int32_t RunTicks(long count) {
  int32_t moves = 0;
  for (long tick = 0; tick < count; ++tick) {
    const int32_t x = window_x, y = window_y;
    HandleTick(main_window);
    PaintCatWindow(main_window);
    moves += x != window_x || y != window_y;
  }
  return moves;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MODE SCALE COUNT\n", argv[0]);
    return 2;
  }
  const auto mode = static_cast<int32_t>(std::strtol(argv[1], nullptr, 10));
  const auto scale = static_cast<int32_t>(std::strtol(argv[2], nullptr, 10));
  if (mode < Composite || mode > RegionOnDemand || scale < 1 || scale > 4 || !Start(mode, scale)) {
    std::fprintf(stderr, "cannot start mode %d at scale %d\n", mode, scale);
    return 1;
  }
  const int32_t moves = RunTicks(std::strtol(argv[3], nullptr, 10));
  std::printf("%d moves, at (%d, %d)\n", moves, window_x / scale, window_y / scale);
  DestroySurfaces();
  FreeScript();
  return 0;
}
