#include "engine/tick_step.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "base/shared_state.h"
#include "engine/next_action.h"
#include "script/action_model.h"
#include "settings/settings.h"

namespace {

// More cycle redraws than this in one choice and the history is ignored.
constexpr int32_t kMaxRedraws = 10;

struct Choice {
  int32_t action;
  int32_t facing;
  MoveTest first_step;
};

int32_t Facing(int32_t value, int32_t facing) { return facing == 1 ? -value : value; }

// True when position + delta lies past one of the two limits in the
// direction of delta. A zero delta never does.
bool PassesLimit(int32_t position, int32_t delta, int32_t low, int32_t high) {
  return (delta < 0 && position + delta < low) || (delta > 0 && position + delta > high);
}

// Shortens a step that passes a limit so that it ends on it; true on contact.
bool ClampStep(int32_t position, int32_t low, int32_t high, int32_t& step) {
  if (!PassesLimit(position, step, low, high)) return false;
  step = (step < 0 ? low : high) - position;
  return true;
}

void ClearExclusions(std::span<ActionChoice> list) {
  for (ActionChoice& entry : list) entry.excluded = 0;
}

bool AllExcluded(std::span<const ActionChoice> list) {
  return std::all_of(list.begin(), list.end(),
                     [](const ActionChoice& entry) { return entry.excluded != 0; });
}

// The strict pass takes a candidate only when its clearance fits and its
// first step meets no limit at all; once every entry has failed there, the
// relaxed pass ignores clearances and shortens first steps at the limits.
Choice ChooseNextAction(MoveResult result) {
  std::span<ActionChoice> list = SelectCandidateList(result, animation_context->current_action);
  ClearExclusions(list);
  int strict = 1;
  int32_t redraws = 0;
  for (;;) {
    if (AllExcluded(list)) {
      ClearExclusions(list);
      strict = 0;
    }
    const NextActionPick pick = PickNextAction(list);
    ActionChoice& entry = list[static_cast<size_t>(pick.index)];
    if (strict && !CheckRoom(pick.action, pick.facing)) {
      entry.excluded = 1;
      continue;
    }
    const MoveTest first_step = TestMove(pick.action, 0, pick.facing, strict);
    if (first_step.result != Free) {
      entry.excluded = 1;
      continue;
    }
    if (redraws >= kMaxRedraws || list.size() <= 1 || !DetectCycle(pick.action, pick.facing)) {
      return {pick.action, pick.facing, first_step};
    }
    ++redraws;
  }
}

void RecordChoice(int32_t action, int32_t facing) {
  AnimationContext& context = *animation_context;
  std::copy_backward(context.history_action, context.history_action + kHistoryLength - 1,
                     context.history_action + kHistoryLength);
  std::copy_backward(context.history_mirrored, context.history_mirrored + kHistoryLength - 1,
                     context.history_mirrored + kHistoryLength);
  context.history_action[0] = action;
  context.history_mirrored[0] = static_cast<uint8_t>(facing);
  const bool repeat = action == context.current_action && facing == context.mirrored;
  context.repeat_count = repeat ? context.repeat_count + 1 : 0;
  context.current_action = action;
  context.frame_index = 0;
  context.mirrored = facing;
}

}  // namespace

Limits MovementLimits() {
  const Margins& margins = active_settings.margins;
  return {screen_left + margins.left, screen_left + screen_width - frame_width - margins.right,
          screen_top + margins.top, screen_top + screen_height - frame_height - margins.bottom};
}

MoveTest TestMove(int32_t action, int32_t frame, int32_t facing, int strict) {
  const AnimationContext& context = *animation_context;
  const Action& moving = context.actions[action];
  if (frame >= moving.image_count) return {EndOfFrames, 0, 0};
  const Limits limits = MovementLimits();
  MoveResult result = Free;
  // The script's steps and rooms are in sheet pixels; the window moves in
  // screen pixels.
  int32_t dx = Facing(moving.step_x, facing) * display_scale;
  if (ClampStep(context.x, limits.left, limits.right, dx) && (strict || moving.x_bound_count > 0)) {
    result = XBound;
  }
  int32_t dy = moving.step_y * display_scale;
  if (ClampStep(context.y, limits.top, limits.bottom, dy) && (strict || moving.y_bound_count > 0)) {
    result = YBound;
  }
  if (result != Free) return {result, 0, 0};
  return {Free, dy, dx};
}

int CheckRoom(int32_t action, int32_t facing) {
  const AnimationContext& context = *animation_context;
  const Action& candidate = context.actions[action];
  const Limits limits = MovementLimits();
  const int32_t room_x = Facing(candidate.room_x, facing) * display_scale;
  if (PassesLimit(context.x, room_x, limits.left, limits.right)) return 0;
  if (PassesLimit(context.y, candidate.room_y * display_scale, limits.top, limits.bottom)) return 0;
  return 1;
}

void TickStep() {
  AnimationContext& context = *animation_context;
  context.frame_index += 1;
  MoveTest step = TestMove(context.current_action, context.frame_index, context.mirrored, 0);
  if (step.result != Free) {
    const Choice choice = ChooseNextAction(step.result);
    RecordChoice(choice.action, choice.facing);
    step = choice.first_step;
  }
  context.y += step.dy;
  context.x += step.dx;
  window_x = context.x;
  window_y = context.y;
  UpdateCurrentImage();
}

void UpdateCurrentImage() {
  const AnimationContext& context = *animation_context;
  const int32_t image = context.actions[context.current_action].images[context.frame_index];
  current_image = std::abs(image) - 1;
  current_mirrored = image > 0 ? context.mirrored : 1 - context.mirrored;
}
