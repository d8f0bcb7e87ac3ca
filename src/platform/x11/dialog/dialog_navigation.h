// Which control the keyboard moves to: Tab and Shift+Tab over the tab stops
// in template order, the arrow keys within a group of radio buttons. Plain
// rules over the controls' traits, in template order.
#pragma once

#include <span>

struct ControlTraits {
  bool tab_stop = false;
  bool group_start = false;  // WS_GROUP: a new group begins here
  bool radio = false;
  bool usable = true;  // visible and enabled
};

// The next (or previous) usable tab stop after `current`, wrapping round;
// `current` -1 starts before the first. -1 when there is none.
int NextTabStop(std::span<const ControlTraits> controls, int current, bool backward);

// The next (or previous) usable radio button of `current`'s run of radio
// buttons within its group, wrapping round; `current` when it is alone or
// not a radio button.
int NextRadioInGroup(std::span<const ControlTraits> controls, int current, bool backward);

// The first and one past the last radio button of `current`'s run.
struct RadioRun {
  int first = 0;
  int end = 0;
};
RadioRun RadioRunOf(std::span<const ControlTraits> controls, int current);
