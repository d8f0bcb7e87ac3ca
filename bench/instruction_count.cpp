// Runs one measured operation many times for callgrind, which counts only
// inside the functions scripts/bench.sh toggles collection on:
//   tazu-instructions plain|choose|load COUNT
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_scenes.h"
#include "engine/tick_step.h"
#include "script/script_loader.h"
#include "script/script_text.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s plain|choose|load COUNT\n", argv[0]);
    return 2;
  }
  const long count = std::strtol(argv[2], nullptr, 10);
  if (std::strcmp(argv[1], "plain") == 0) return Ticks(PlainTickScene, count);
  if (std::strcmp(argv[1], "choose") == 0) return Ticks(ChoosingTickScene, count);
  if (std::strcmp(argv[1], "load") == 0) return Loads(count);
  std::fprintf(stderr, "unknown operation: %s\n", argv[1]);
  return 2;
}
