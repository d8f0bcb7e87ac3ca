// Time per script load and per tick of the engine, on the built-in script.
#include <benchmark/benchmark.h>

#include "bench_scenes.h"
#include "engine/tick_step.h"
#include "script/script_loader.h"
#include "script/script_text.h"

namespace {

void LoadScript(benchmark::State& state) {
  LoadBuiltinScript();
  FreeScript();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadScriptText(builtin_script));
    FreeScript();
  }
}
BENCHMARK(LoadScript);

// Each iteration puts the scene back, a few copies that are part of the time.
void RunTicks(benchmark::State& state, TickScene (*make_scene)()) {
  if (!LoadBuiltinScript()) {
    state.SkipWithError("the built-in script did not load");
    return;
  }
  const TickScene scene = make_scene();
  for (auto _ : state) {
    EnterScene(scene);
    TickStep();
    benchmark::ClobberMemory();
  }
  FreeScript();
}

void PlainTick(benchmark::State& state) { RunTicks(state, PlainTickScene); }
BENCHMARK(PlainTick);

void ChoosingTick(benchmark::State& state) { RunTicks(state, ChoosingTickScene); }
BENCHMARK(ChoosingTick);

}  // namespace

BENCHMARK_MAIN();
