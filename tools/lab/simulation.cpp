/*
 * Replays a scripted cat run with no window, turning mouse events and ticks into trace lines. A
 * run resets and seeds the shared globals, loads the script, then alternates event delivery, one
 * tick and one snapshot. Since that state is global, two runs must not overlap.
 */
#include "lab/simulation.h"

#include "base/random_source.h"
#include "base/shared_state.h"
#include "engine/drag.h"
#include "engine/tick_step.h"
#include "script/script_loader.h"

namespace {

void Deliver(const LabEvent& event) {
  switch (event.kind) {
    case PressEvent:
      PickUpCat(event.x, event.y);
      break;
    case MoveEvent:
      CarryCat(event.key_flags, event.x, event.y);
      break;
    case ReleaseEvent:
      LetGoCat();
      break;
  }
}

// The timer branch of the cat window: the held cat only plays its frames.
void RunTick() {
  if (dragging) {
    AdvanceDragFrame();
  } else {
    TickStep();
  }
}

// Reads through animation_context, so a script must be loaded first. Zero-based action and image
// gain 1: index 0 prints as 1.
TraceLine CurrentLine(int32_t tick) {
  const AnimationContext& cat = *animation_context;
  return {tick,     cat.current_action + 1, cat.frame_index,  cat.mirrored,    window_x,
          window_y, current_image + 1,      current_mirrored, cat.repeat_count};
}

void WriteToFile(const TraceLine& line, void* context) {
  WriteTraceLine(static_cast<std::FILE*>(context), line);
}

}  // namespace

int RunSimulationInto(const ScriptText& text, const SimulationSetup& setup,
                      std::span<const LabEvent> events, TraceSink sink, void* context) {
  SetStartupState(setup.screen);
  // Seeded before loading, so random draws made while loading also follow the seed.
  SeedRandom(setup.seed);
  if (!LoadScriptText(text)) return 0;
  sink(CurrentLine(0), context);
  size_t next_event = 0;
  for (int32_t tick = 1; tick <= setup.ticks; ++tick) {
    // Events go in before their tick runs. With ticks = 2, events at 0 and 1 precede tick 1, one
    // at 2 precedes tick 2, and one at 3 is never delivered.
    while (next_event < events.size() && events[next_event].tick <= tick) {
      Deliver(events[next_event++]);
    }
    RunTick();
    sink(CurrentLine(tick), context);
  }
  FreeScript();
  return 1;
}

int RunSimulation(const ScriptText& text, const SimulationSetup& setup,
                  std::span<const LabEvent> events, std::FILE* out) {
  return RunSimulationInto(text, setup, events, WriteToFile, out);
}

void WriteTraceLine(std::FILE* out, const TraceLine& line) {
  std::fprintf(out, "%d %d %d %d %d %d %d %d %d\n", line.tick, line.action, line.frame,
               line.mirrored, line.x, line.y, line.image, line.image_mirrored, line.repeat_count);
}
