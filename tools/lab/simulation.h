// Running the cat without a window: load as start-up does from a chosen
// random state, then deliver mouse events and timer ticks as the cat
// window would, writing one trace line after loading and after each tick.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "lab/event_file.h"
#include "lab/lab_startup.h"
#include "script/script_text.h"

struct SimulationSetup {
  LabScreen screen;
  uint32_t seed = 0;  // the whole random state, used instead of the clock
  int32_t ticks = 0;
};

// One line of the trace: the cat after loading (tick 0) or after a tick.
// Action and image are 1-based; x, y is the window position.
struct TraceLine {
  int32_t tick = 0;
  int32_t action = 0;
  int32_t frame = 0;
  int32_t mirrored = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t image = 0;
  int32_t image_mirrored = 0;
  int32_t repeat_count = 0;
};

// Takes each line of a run as it is made; context is the caller's.
using TraceSink = void (*)(const TraceLine& line, void* context);

// 1 after the trace of a loaded script went to sink; 0, with no trace, when
// it did not load. Events must come ordered by tick (as ParseEventFile gives
// them).
int RunSimulationInto(const ScriptText& text, const SimulationSetup& setup,
                      std::span<const LabEvent> events, TraceSink sink, void* context);

// The same run written to out, one line a tick (see WriteTraceLine).
int RunSimulation(const ScriptText& text, const SimulationSetup& setup,
                  std::span<const LabEvent> events, std::FILE* out);

// "i action frame mirrored x y image image_mirrored repeat_count".
void WriteTraceLine(std::FILE* out, const TraceLine& line);
