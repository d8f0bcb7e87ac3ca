// The behaviour script as text: one row of twelve column cells per action
// and one image list per dialog animation. An empty cell means the column is
// not used by that action.
#pragma once

#include <span>

#include "script/action_model.h"

struct ActionRow {
  const char* images;
  const char* next;
  const char* step_x;
  const char* step_y;
  const char* room_x;
  const char* room_y;
  const char* same_ratio;
  const char* x_bound;
  const char* y_bound;
  const char* dislike;
  const char* drag_action;
  const char* release_action;
};

struct ScriptText {
  std::span<const ActionRow, kActionCount> actions;
  std::span<const char* const, kDialogActionCount> dialog_images;
};

// The script compiled into the program.
extern const ScriptText builtin_script;
