// The start of a test build: TAZU_SEED (a decimal number) fixes the random
// source's seed, so the cat starts at the same place every run; TAZU_STILL
// (any value) gives the built-in script with a first action in which the
// cat stands still on one image, so a test can aim at it. Picked up, it is
// put down into the built-in behaviour and lives on.
#include <cstdlib>
#include <ctime>

#include "base/text_helpers.h"
#include "script/start_choice.h"

namespace {

// The rows that differ from the built-in script's: the first action shows
// image 1 and repeats itself, and is let go into action 4; the actions it
// led to are reached from action 2 instead (it is never left, but the
// checks want each action and image reachable), and the dislikes that
// named it as the previous action are gone.
struct RowChange {
  int action;  // 1-based
  ActionRow row;
};
constexpr RowChange kStillChanges[] = {
    {1, {"1", "1-100", "", "", "", "", "", "", "", "", "72", "4"}},
    {2,
     {"2,2", "2-8,3-36,7-1,38-1,72-1,73-1,8-8,r8-8,57-4,58-4,59-4,60-7,64-3,84-3,93-3,100-4,101-4",
      "", "", "", "", "1", "", "", "3-20:3", "57", ""}},
    {4,
     {"4,4,4,4,4,38",
      "4-20,25-6,1-9,85-8,26-5,27-4,28-4,29-4,30-4,31-4,32-3,35-4,77-3,24-3,90-4,82-2,52-2,3-2,"
      "53-2,5-3,9-2,54-2",
      "", "", "", "", "2", "", "", "85-20:85", "72", "1"}},
    {25,
     {"24,24,24,24,24,36",
      "25-20,4-6,1-9,85-8,26-4,27-4,28-4,29-4,30-4,31-4,32-3,35-4,77-3,24-3,90-3,82-2,52-2,3-2,"
      "53-2,5-3,91-4,69-2",
      "", "", "", "", "2", "", "", "85-20:85", "72", "4"}},
};

ActionRow still_rows[kActionCount];

const ScriptText& StillScript() {
  for (int32_t i = 0; i < kActionCount; ++i) still_rows[i] = builtin_script.actions[i];
  for (const RowChange& change : kStillChanges) still_rows[change.action - 1] = change.row;
  static const ScriptText still = {still_rows, builtin_script.dialog_images};
  return still;
}

}  // namespace

uint32_t StartSeed() {
  const char* seed = std::getenv("TAZU_SEED");
  if (seed != nullptr && IsAllDigits(seed) && *seed != '\0') {
    return static_cast<uint32_t>(DecimalToInt(seed));
  }
  return static_cast<uint32_t>(std::time(nullptr));
}

const ScriptText& StartScript() {
  return std::getenv("TAZU_STILL") != nullptr ? StillScript() : builtin_script;
}
