// The in-memory behaviour script and the cat's running state: one record,
// reached through one global pointer, allocated by the loader.
#pragma once

#include <cstdint>

inline constexpr int32_t kImageCount = 170;
inline constexpr int32_t kActionCount = 101;
inline constexpr int32_t kDialogActionCount = 62;
inline constexpr int32_t kHistoryLength = 30;

// One candidate of a next, x_bound or y_bound list.
struct ActionChoice {
  int16_t ratio;     // ten times the script's percentage, > 0
  int16_t action;    // 1-based
  uint8_t flip;      // 1: plays with the facing inverted
  uint8_t excluded;  // scratch flag of the next-action choice
};

// Lowers the weight of a candidate for a while after the owning action.
struct DislikeRule {
  int16_t action;           // 1-based candidate the rule damps
  uint8_t flip_mode;        // 0 same facing, 1 other facing, 2 either
  int16_t level;            // history distance over which the rule acts
  int16_t after_action;     // 0, or the 1-based action chosen just before
  uint8_t after_flip_mode;  // facing of that entry relative to the owner
};

struct Action {
  int32_t image_count;
  int16_t* images;
  int32_t step_x;
  int32_t step_y;
  int32_t room_x;
  int32_t room_y;
  int32_t next_count;
  ActionChoice* next;
  int32_t x_bound_count;
  ActionChoice* x_bound;
  int32_t y_bound_count;
  ActionChoice* y_bound;
  int32_t dislike_count;
  DislikeRule* dislike;
  int32_t drag_action;     // signed 1-based; negative flips; 0 none
  int32_t release_action;  // same encoding
  int32_t same_ratio;      // ten times the script's value
};

struct DialogAction {
  int32_t image_count;
  int16_t* images;
};

struct AnimationContext {
  int32_t image_count;
  int32_t frame_height;
  int32_t frame_width;
  uint32_t tick_ms;
  int32_t action_count;
  Action* actions;
  int32_t dialog_tick_ms;
  int32_t dialog_action_count;
  DialogAction* dialog_actions;
  int32_t* weights;  // scratch of the next-action choice, longest list long
  int32_t start_action;
  int32_t start_y;
  int32_t start_x;
  int32_t current_action;  // 0-based
  int32_t frame_index;
  int32_t y;
  int32_t x;
  int32_t mirrored;
  int32_t repeat_count;
  int32_t history_action[kHistoryLength];    // newest first; -1 empty
  uint8_t history_mirrored[kHistoryLength];  // 2 for an empty slot
  int32_t drag_saved_action;
  int32_t drag_saved_mirrored;
  int32_t drag_mode;
  int32_t dialog_action;
  int32_t dialog_frame;
};

// Null until LoadScript succeeds, null again after FreeScript.
extern AnimationContext* animation_context;
