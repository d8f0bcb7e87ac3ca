/*
 * Keeps the chosen action and its frame index in animation_context, where the other calls read
 * them. PickDialogAction needs a dialog_action_count above zero, because it divides by it.
 */
#include "dialogs/dialog_animation.h"

#include "base/random_source.h"
#include "script/action_model.h"

namespace {

const DialogAction& ChosenAction() {
  return animation_context->dialog_actions[animation_context->dialog_action];
}

}  // namespace

void PickDialogAction() {
  animation_context->dialog_action = DrawRandom() % animation_context->dialog_action_count;
  animation_context->dialog_frame = 0;
}

void AdvanceDialogFrame() {
  int32_t& frame = animation_context->dialog_frame;
  // With three images the index runs 0, 1, 2, 0.
  if (++frame >= ChosenAction().image_count) frame = 0;
}

int32_t CurrentDialogImage() { return ChosenAction().images[animation_context->dialog_frame]; }
