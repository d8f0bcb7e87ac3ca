// A copy of the built-in script that a test may edit cell by cell, and the
// start-up inputs the loader reads.
#pragma once

#include <array>
#include <string>

#include "script/script_text.h"
#include "settings/settings.h"

struct EditableScript {
  std::array<ActionRow, kActionCount> rows;
  std::array<const char*, kDialogActionCount> dialog_images;

  EditableScript();  // starts as the built-in script
  ActionRow& Row(int action_number) { return rows[action_number - 1]; }
  ScriptText Text() const { return {rows, dialog_images}; }
};

// Screen, frame size and active settings as start-up sets them.
void SetStartupInputs(int32_t width = 1024, int32_t height = 768, Margins margins = {0, 0, 0, 0},
                      int32_t timer = 150);
