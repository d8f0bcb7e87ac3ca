// The state start-up sets up before it loads the script, for a screen,
// margins and timer of the command's choosing (taken as given).
#pragma once

#include <cstdint>

#include "settings/settings.h"

// Sizes, margins and the timer are kept within this many pixels or
// milliseconds, so that no position or period arithmetic can overflow.
inline constexpr int32_t kLabValueLimit = 1000000;

struct LabScreen {
  int32_t width = 1024;
  int32_t height = 768;
  Margins margins = {0, 0, 0, 0};
  int32_t timer = 150;
};

// Screen and frame size, active settings (mode 1), window size; the cat is
// not held, nothing has halted, and no model is loaded.
void SetStartupState(const LabScreen& screen);
