/*
 * Resets the shared globals to a known start, so that a script loaded afterwards does not depend
 * on an earlier run. The old script is freed first.
 */
#include "lab/lab_startup.h"

#include "base/shared_state.h"
#include "script/script_loader.h"

void SetStartupState(const LabScreen& screen) {
  FreeScript();
  screen_width = screen.width;
  screen_height = screen.height;
  frame_width = 50;
  frame_height = 50;
  active_settings = {RegionCache, screen.margins, screen.timer};
  saved_settings = active_settings;
  window_width = frame_width;
  window_height = frame_height;
  halted = 0;
  dragging = 0;
  hot_spot_x = 0;
  hot_spot_y = 0;
}
