/*
 * Loads the built-in script from a fresh start-up state, copies one action's image numbers and
 * steps out of it, and frees it again. A separate helper draws a single image as an enlarged
 * picture.
 */
#include "lab/preview_action.h"

#include <utility>

#include "lab/lab_startup.h"
#include "lab/message_output.h"
#include "script/script_loader.h"

int ReadActionFrames(int32_t action_number, ActionFrames& frames, std::FILE* err) {
  SetStartupState(LabScreen{});
  std::FILE* previous = lab_message_stream;
  lab_message_stream = err;
  int loaded = LoadScriptText(builtin_script);
  // Put back before the result is tested, so a failed load does not leave the boxes going to err.
  lab_message_stream = previous;
  if (!loaded) return 0;
  // Action numbers start at 1 and the array at 0; the caller must pass a number within the array.
  const Action& action = animation_context->actions[action_number - 1];
  frames.images.assign(action.images, action.images + action.image_count);
  frames.step_x = action.step_x;
  frames.step_y = action.step_y;
  // The images were copied into frames above, so they outlast the script freed here.
  FreeScript();
  return 1;
}

int ReadActionImages(int32_t action_number, std::vector<int16_t>& images, std::FILE* err) {
  ActionFrames frames;
  if (!ReadActionFrames(action_number, frames, err)) return 0;
  images = std::move(frames.images);
  return 1;
}

Picture ComposeImageFrame(const SpriteSheet& sheet, ShownImage image, int32_t scale) {
  Picture frame = MakePicture(kCellSize * scale, kCellSize * scale, kSheetKey);
  DrawImage(frame, sheet, image, 0, 0, scale);
  return frame;
}
