/*
 * Fills a test's script from the built-in tables and puts the shared start-up values into a known
 * state.
 */
#include "support/script_fixture.h"

#include <algorithm>

#include "base/shared_state.h"

EditableScript::EditableScript() {
  std::copy(builtin_script.actions.begin(), builtin_script.actions.end(), rows.begin());
  std::copy(builtin_script.dialog_images.begin(), builtin_script.dialog_images.end(),
            dialog_images.begin());
}

void SetStartupInputs(int32_t width, int32_t height, Margins margins, int32_t timer) {
  screen_left = 0;
  screen_top = 0;
  screen_width = width;
  screen_height = height;
  display_scale = 1;
  frame_width = 50;
  frame_height = 50;
  active_settings = {RegionCache, margins, timer};
  // Copied after active_settings is filled, so the two start out equal.
  saved_settings = active_settings;
}
