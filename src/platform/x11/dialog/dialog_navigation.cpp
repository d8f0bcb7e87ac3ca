/*
 * Moves keyboard focus by index arithmetic over a list of control traits. The Tab and arrow-key
 * searches both advance with Step, which wraps at the ends, and are bounded by a count, so a list
 * with nothing usable ends the search. Nothing is kept between calls.
 */
#include "platform/x11/dialog/dialog_navigation.h"

namespace {

int Step(int index, int count, bool backward) {
  return backward ? (index - 1 + count) % count : (index + 1) % count;
}

}  // namespace

int NextTabStop(std::span<const ControlTraits> controls, int current, bool backward) {
  const int count = static_cast<int>(controls.size());
  if (count == 0) return -1;
  int index = current;
  // An out-of-range start is parked so that the first step lands on an end: forward from count - 1
  // wraps to 0, backward from 0 wraps to count - 1.
  if (index < 0 || index >= count) index = backward ? 0 : count - 1;
  // The last of the count tries is the starting control itself, so a lone tab stop returns its own
  // index.
  for (int tried = 0; tried < count; ++tried) {
    index = Step(index, count, backward);
    if (controls[static_cast<size_t>(index)].tab_stop &&
        controls[static_cast<size_t>(index)].usable) {
      return index;
    }
  }
  return -1;
}

RadioRun RadioRunOf(std::span<const ControlTraits> controls, int current) {
  const int count = static_cast<int>(controls.size());
  if (current < 0 || current >= count || !controls[static_cast<size_t>(current)].radio) {
    return {current, current + 1};
  }
  RadioRun run{current, current + 1};
  // The flag is tested on run.first itself, so the walk back stops on the button that opens the
  // group; the forward walk tests the next candidate and leaves it out.
  while (run.first > 0 && controls[static_cast<size_t>(run.first) - 1].radio &&
         !controls[static_cast<size_t>(run.first)].group_start) {
    --run.first;
  }
  while (run.end < count && controls[static_cast<size_t>(run.end)].radio &&
         !controls[static_cast<size_t>(run.end)].group_start) {
    ++run.end;
  }
  return run;
}

int NextRadioInGroup(std::span<const ControlTraits> controls, int current, bool backward) {
  RadioRun run = RadioRunOf(controls, current);
  const int size = run.end - run.first;
  if (size <= 1) return current;
  int offset = current - run.first;
  for (int tried = 1; tried < size; ++tried) {
    offset = Step(offset, size, backward);
    if (controls[static_cast<size_t>(run.first + offset)].usable) return run.first + offset;
  }
  return current;
}
