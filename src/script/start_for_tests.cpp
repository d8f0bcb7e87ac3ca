// The start of a test build: TAZU_SEED (a decimal number) fixes the random
// source's seed, so the cat starts at the same place every run; TAZU_STILL
// (any value) gives the built-in script with a first action in which the
// cat stands still on one image, so a test can aim at it. Picked up, it is
// put down into the built-in behaviour and lives on.
#include <cstdlib>

#include "base/text_helpers.h"
#include "script/start_choice.h"

namespace {

// The cells that differ from the built-in script's: the first action shows
// image 1 and repeats itself, and is let go into action 4; the actions it
// led to are reached from action 2 instead (it is never left, but the
// checks want each action and image reachable), and the dislikes that
// named it as the previous action are gone.
struct CellChange {
  int action;  // 1-based
  const char* ActionRow::*column;
  const char* text;
};
constexpr CellChange kStillChanges[] = {
    {1, &ActionRow::images, "1"},
    {1, &ActionRow::next, "1-100"},
    {1, &ActionRow::same_ratio, ""},
    {1, &ActionRow::dislike, ""},
    {1, &ActionRow::release_action, "4"},
    {2, &ActionRow::next,
     "2-8,3-36,7-1,38-1,72-1,73-1,8-8,r8-8,57-4,58-4,59-4,60-7,64-3,84-3,93-3,100-4,101-4"},
    {4, &ActionRow::dislike, "85-20:85"},
    {25, &ActionRow::dislike, "85-20:85"},
};

ActionRow still_rows[kActionCount];

const ScriptText& StillScript() {
  for (int32_t i = 0; i < kActionCount; ++i) still_rows[i] = builtin_script.actions[i];
  for (const CellChange& change : kStillChanges) {
    still_rows[change.action - 1].*change.column = change.text;
  }
  static const ScriptText still = {still_rows, builtin_script.dialog_images};
  return still;
}

}  // namespace

uint32_t StartSeed() {
  const char* seed = std::getenv("TAZU_SEED");
  if (seed != nullptr && IsAllDigits(seed) && *seed != '\0') {
    return static_cast<uint32_t>(DecimalToInt(seed));
  }
  return ClockSeed();
}

const ScriptText& StartScript() {
  return std::getenv("TAZU_STILL") != nullptr ? StillScript() : builtin_script;
}
