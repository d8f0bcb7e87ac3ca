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

// 1 after the trace of a loaded script; 0, with no trace, when it did not
// load. Events must come ordered by tick (as ParseEventFile gives them).
int RunSimulation(const ScriptText& text, const SimulationSetup& setup,
                  std::span<const LabEvent> events, std::FILE* out);

// "i action frame mirrored x y image image_mirrored repeat_count".
void WriteTraceLine(std::FILE* out, int32_t tick);
