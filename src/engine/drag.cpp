#include "engine/drag.h"

#include <cstdlib>

#include "base/shared_state.h"
#include "engine/tick_step.h"
#include "script/action_model.h"

namespace {

int32_t ClampIntoFrame(int32_t value, int32_t size) {
  if (value < 0) return 0;
  if (value > size) return size;
  return value;
}

// The action switched to on picking up or letting go: the 1-based number's
// action, and the other facing for a negative number.
void SwitchTo(int32_t signed_action) {
  AnimationContext& context = *animation_context;
  context.current_action = std::abs(signed_action) - 1;
  if (signed_action < 0) context.mirrored = 1 - context.mirrored;
  context.frame_index = 0;
  context.repeat_count = 0;
}

}  // namespace

void SetPosition(int32_t y, int32_t x) {
  animation_context->y = y;
  animation_context->x = x;
  window_y = y;
  window_x = x;
}

void PickUpCat(int32_t x, int32_t y) {
  dragging = 1;
  hot_spot_x = ClampIntoFrame(x, frame_width);
  hot_spot_y = ClampIntoFrame(y, frame_height);
  BeginDragAnimation();
}

// The left and top limits are applied before the right and bottom ones, so
// the latter win should a range ever be empty.
void ClampIntoLimits(const Limits& limits, int32_t& x, int32_t& y) {
  if (x < limits.left) x = limits.left;
  if (y < limits.top) y = limits.top;
  if (x > limits.right) x = limits.right;
  if (y > limits.bottom) y = limits.bottom;
}

int CarryCat(uint32_t key_flags, int32_t x, int32_t y) {
  if (!dragging || (key_flags & kLeftButtonFlag) == 0) return 0;
  int32_t new_x = window_x + x - hot_spot_x;
  int32_t new_y = window_y + y - hot_spot_y;
  ClampIntoLimits(MovementLimits(), new_x, new_y);
  SetPosition(new_y, new_x);
  return 1;
}

int KeepInsideLimits() {
  int32_t x = animation_context->x;
  int32_t y = animation_context->y;
  ClampIntoLimits(MovementLimits(), x, y);
  if (x == animation_context->x && y == animation_context->y) return 0;
  SetPosition(y, x);
  return 1;
}

int LetGoCat() {
  if (!dragging) return 0;
  hot_spot_x = 0;
  hot_spot_y = 0;
  dragging = 0;
  EndDragAnimation();
  return 1;
}

// Neither the image on show nor the history changes: the next tick shows
// the drag action's frame.
void BeginDragAnimation() {
  AnimationContext& context = *animation_context;
  context.drag_saved_action = context.current_action;
  context.drag_saved_mirrored = context.mirrored;
  context.drag_mode = 0;
  const int32_t drag_action = context.actions[context.drag_saved_action].drag_action;
  if (drag_action == 0) return;
  if (drag_action > 0 && drag_action - 1 == context.current_action) {
    context.drag_mode = 1;
    return;
  }
  SwitchTo(drag_action);
  context.drag_mode = 2;
}

// A release action turns the facing restored from the moment of picking up.
void EndDragAnimation() {
  AnimationContext& context = *animation_context;
  if (context.drag_mode == 0) return;
  if (context.drag_mode == 2) {
    context.current_action = context.drag_saved_action;
    context.mirrored = context.drag_saved_mirrored;
    context.frame_index = 0;
    context.repeat_count = 0;
  }
  const int32_t release_action = context.actions[context.drag_saved_action].release_action;
  const bool names_saved = release_action > 0 && release_action - 1 == context.drag_saved_action;
  if (release_action != 0 && !names_saved) SwitchTo(release_action);
  context.drag_mode = 0;
}

void AdvanceDragFrame() {
  AnimationContext& context = *animation_context;
  if (context.drag_mode == 0) return;
  context.frame_index += 1;
  if (context.frame_index >= context.actions[context.current_action].image_count) {
    context.frame_index = 0;
  }
  UpdateCurrentImage();
}
