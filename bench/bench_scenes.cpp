/*
 * Builds repeatable starting states for a timed tick from the loaded script and writes them into
 * the shared animation_context. LoadBuiltinScript must succeed first, since the scene builders
 * read the loaded actions and the frame size. The builders return a TickScene by value, and
 * nothing reaches the engine until EnterScene copies it in. random_state is not part of a scene,
 * so EnterScene leaves it as it stands.
 */
#include "bench_scenes.h"

#include <algorithm>

#include "base/random_source.h"
#include "base/shared_state.h"
#include "script/script_loader.h"
#include "script/script_text.h"
#include "settings/settings.h"

namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr uint32_t kLoadState = 20240601u;

TickScene SceneOf(int32_t action, int32_t frame) {
  TickScene scene{};
  scene.current_action = action;
  scene.frame_index = frame;
  // Centres the frame: with a 50 by 50 frame, x is 935 and y is 515.
  scene.x = (kScreenWidth - frame_width) / 2;
  scene.y = (kScreenHeight - frame_height) / 2;
  // Unused slots hold -1, which is no action index, and 2, which is neither mirrored value used
  // here (0 or 1).
  std::fill(std::begin(scene.history_action), std::end(scene.history_action), -1);
  std::fill(std::begin(scene.history_mirrored), std::end(scene.history_mirrored), 2);
  scene.history_action[0] = action;
  scene.history_mirrored[0] = 0;
  return scene;
}

int32_t LongestListAction() {
  int32_t longest = 0;
  for (int32_t a = 1; a < animation_context->action_count; ++a) {
    // The strict comparison keeps the lowest index when lists tie.
    if (animation_context->actions[a].next_count > animation_context->actions[longest].next_count) {
      longest = a;
    }
  }
  return longest;
}

}  // namespace

// The first action that moves and has more than one image, else the first.
int32_t WalkingAction() {
  for (int32_t a = 0; a < animation_context->action_count; ++a) {
    const Action& action = animation_context->actions[a];
    if (action.image_count > 1 && (action.step_x != 0 || action.step_y != 0)) return a;
  }
  return 0;
}

int LoadBuiltinScript() {
  screen_width = kScreenWidth;
  screen_height = kScreenHeight;
  frame_width = 50;
  frame_height = 50;
  active_settings = kDefaultSettings;
  random_state = kLoadState;
  return LoadScriptText(builtin_script);
}

TickScene PlainTickScene() {
  const int32_t walking = WalkingAction();
  // The fallback action may have a single image, whose frame 0 is already its last, so the scene
  // then starts one before it.
  return SceneOf(walking, animation_context->actions[walking].image_count > 1 ? 0 : -1);
}

TickScene ChoosingTickScene() {
  const int32_t chooser = LongestListAction();
  const Action& action = animation_context->actions[chooser];
  TickScene scene = SceneOf(chooser, action.image_count - 1);
  for (int32_t j = 1; j < kHistoryLength; ++j) {
    // Candidates are numbered from 1 and history from 0. With three candidates, slots 1 to 4 take
    // entries 0, 1, 2, 0.
    scene.history_action[j] = action.next[(j - 1) % action.next_count].action - 1;
    scene.history_mirrored[j] = static_cast<uint8_t>(j % 2);
  }
  return scene;
}

void EnterScene(const TickScene& scene) {
  AnimationContext& context = *animation_context;
  context.current_action = scene.current_action;
  context.frame_index = scene.frame_index;
  context.mirrored = scene.mirrored;
  context.repeat_count = scene.repeat_count;
  context.x = scene.x;
  context.y = scene.y;
  std::copy(std::begin(scene.history_action), std::end(scene.history_action),
            context.history_action);
  std::copy(std::begin(scene.history_mirrored), std::end(scene.history_mirrored),
            context.history_mirrored);
}
