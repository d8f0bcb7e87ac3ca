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

}  // namespace

int RunSimulation(const ScriptText& text, const SimulationSetup& setup,
                  std::span<const LabEvent> events, std::FILE* out) {
  SetStartupState(setup.screen);
  SeedRandom(setup.seed);
  if (!LoadScriptText(text)) return 0;
  WriteTraceLine(out, 0);
  size_t next_event = 0;
  for (int32_t tick = 1; tick <= setup.ticks; ++tick) {
    while (next_event < events.size() && events[next_event].tick <= tick) {
      Deliver(events[next_event++]);
    }
    RunTick();
    WriteTraceLine(out, tick);
  }
  FreeScript();
  return 1;
}

void WriteTraceLine(std::FILE* out, int32_t tick) {
  const AnimationContext& cat = *animation_context;
  std::fprintf(out, "%d %d %d %d %d %d %d %d %d\n", tick, cat.current_action + 1, cat.frame_index,
               cat.mirrored, window_x, window_y, current_image + 1, current_mirrored,
               cat.repeat_count);
}
