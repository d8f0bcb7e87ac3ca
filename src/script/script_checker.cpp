/*
 * Walks the parsed actions in animation_context and reports on how they refer to each other.
 * CheckDeadLocks stops at its first finding and leaves the text in the buffer for its caller,
 * while CheckScript runs six passes that show each finding at once and change nothing in the
 * script. All actions must be parsed before either runs, because a list entry may name a later
 * action. Loops count from 0, but list entries and messages number actions from 1, hence the
 * recurring i + 1.
 */
#include "script/script_checker.h"

#include <cstdio>

#include "base/failure.h"

namespace {

// Room for the longest warning even with ten-digit numbers.
constexpr int kWarningLength = 128;

template <typename... Values>
void Warn(const char* format, Values... values) {
  char text[kWarningLength];
  // A longer text would be cut at 127 characters, so a new warning has to be measured against the
  // buffer.
  std::snprintf(text, sizeof text, format, values...);
  ShowScriptMessage(text);
}

const Action& ActionAt(int32_t index) { return animation_context->actions[index]; }

// An action whose movement cannot hand over to another bound list.
bool IsExitAction(const Action& action) {
  bool moves_x = action.step_x != 0;
  bool moves_y = action.step_y != 0;
  // A standing action counts as an exit whatever its bound lists hold. For a moving one only the
  // lists of the axes it moves along matter, and a diagonal one needs both empty.
  if (!moves_x && !moves_y) return true;
  if (moves_x && !moves_y) return action.x_bound_count == 0;
  if (!moves_x && moves_y) return action.y_bound_count == 0;
  return action.x_bound_count == 0 && action.y_bound_count == 0;
}

bool ImageIsUsed(int32_t image) {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    const Action& action = ActionAt(i);
    for (int32_t f = 0; f < action.image_count; ++f) {
      // A negative number is the same picture mirrored, so either sign counts as a use. Dialog
      // actions are not searched; the loader parses them after this check.
      if (action.images[f] == image || action.images[f] == -image) return true;
    }
  }
  return false;
}

void WarnUnreferencedImages() {
  for (int32_t n = 1; n <= animation_context->image_count; ++n) {
    if (!ImageIsUsed(n)) Warn("** Image [%d] have not been referenced", n);
  }
}

void WarnRatioSums() {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    const Action& action = ActionAt(i);
    CheckRatioSum(i, action.next, action.next_count);
    // An empty bound list is allowed and skipped here, since CheckRatioSum would warn about it.
    if (action.x_bound_count != 0) CheckRatioSum(i, action.x_bound, action.x_bound_count);
    if (action.y_bound_count != 0) CheckRatioSum(i, action.y_bound, action.y_bound_count);
  }
}

bool IsReferencedByOthers(int32_t index) {
  for (int32_t j = 0; j < animation_context->action_count; ++j) {
    // An action that only its own lists name is still unreachable from the others, so its own
    // entries do not count. Drag and release references are not consulted either.
    if (j == index) continue;
    const Action& other = ActionAt(j);
    if (FindReference(index, other.next, other.next_count) ||
        FindReference(index, other.x_bound, other.x_bound_count) ||
        FindReference(index, other.y_bound, other.y_bound_count)) {
      return true;
    }
  }
  return false;
}

void WarnUnreferencedActions() {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    // The start action is entered without a reference.
    if (i + 1 == animation_context->start_action) continue;
    if (!IsReferencedByOthers(i)) Warn("** Action [%d] have not been referenced", i + 1);
  }
}

void WarnBoundListsWithoutMovement() {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    const Action& action = ActionAt(i);
    if (action.step_x == 0 && action.x_bound_count > 0) {
      Warn("** Action [%d] have defined X bounding action list but have no horizontal movement",
           i + 1);
    }
    if (action.step_y == 0 && action.y_bound_count > 0) {
      Warn("** Action [%d] have defined Y bounding action list but have no vertical movement",
           i + 1);
    }
  }
}

void WarnSameRatios() {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    const Action& action = ActionAt(i);
    if (action.same_ratio == 0) continue;
    const ActionChoice* repeat = nullptr;
    for (int32_t e = 0; e < action.next_count && repeat == nullptr; ++e) {
      // Only an entry that repeats the action with the same facing can use same_ratio, and the
      // first such entry decides. Both ratios are ten times the script's figures, so they compare
      // directly.
      if (action.next[e].action == i + 1 && action.next[e].flip == 0) repeat = &action.next[e];
    }
    if (repeat == nullptr) {
      Warn("** Action [%d] have defined <same_ratio> that is no use", i + 1);
    } else if (repeat->ratio < action.same_ratio) {
      Warn("** The same ratio (%d) for action [%d] is too large", action.same_ratio, i + 1);
    }
  }
}

// Whether action P hands over to action number a with the given facing mode.
bool HandsOver(const Action& previous, int32_t a, int32_t facing_mode) {
  if (FindReferenceWithFacing(a, facing_mode, previous.next, previous.next_count)) return true;
  if (previous.x_bound_count != 0 &&
      FindReferenceWithFacing(a, facing_mode, previous.x_bound, previous.x_bound_count)) {
    return true;
  }
  return previous.y_bound_count != 0 &&
         FindReferenceWithFacing(a, facing_mode, previous.y_bound, previous.y_bound_count);
}

void WarnDislikesThatCannotAct() {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    const Action& action = ActionAt(i);
    for (int32_t r = 0; r < action.dislike_count; ++r) {
      const DislikeRule& rule = action.dislike[r];
      int32_t p = rule.after_action;
      // With the rule "5-3:r7" in action 12, action 7 must list action 12 with flip 1 in one of
      // its three lists, or the rule never applies. A rule without a previous action needs no such
      // test. The index p - 1 stays in range because the loader bounds after_action.
      if (p <= 0 || HandsOver(ActionAt(p - 1), i + 1, rule.after_flip_mode)) continue;
      Warn(
          "** Action [%d] have defined dislike action [%d] with previous action [%d], which will "
          "not occur",
          i + 1, rule.action, p);
    }
  }
}

}  // namespace

bool FindExitAction(const ActionChoice* list, int32_t count) {
  for (int32_t e = 0; e < count; ++e) {
    // The candidate's number was range-checked when stored, so it can index the actions directly.
    // An empty list finds nothing, which is why CheckDeadLocks tests the bound counts first.
    if (IsExitAction(ActionAt(list[e].action - 1))) return true;
  }
  return false;
}

int CheckDeadLocks(MessageBuffer& buffer) {
  for (int32_t i = 0; i < animation_context->action_count; ++i) {
    const Action& action = ActionAt(i);
    int32_t k = i + 1;
    // Only the direct candidates are examined; one exit among them is enough, and longer chains
    // are not followed.
    if (!FindExitAction(action.next, action.next_count)) {
      ComposeMessage(buffer, "** ERROR : For action %d, may have dead lock actions ...", k);
      return 0;
    }
    if (action.x_bound_count != 0 && !FindExitAction(action.x_bound, action.x_bound_count)) {
      ComposeMessage(buffer, "** ERROR : For action %d, may have dead lock (x_bound) ...", k);
      return 0;
    }
    if (action.y_bound_count != 0 && !FindExitAction(action.y_bound, action.y_bound_count)) {
      ComposeMessage(buffer, "** ERROR : For action %d, may have dead lock (y_bound) ...", k);
      return 0;
    }
  }
  return 1;
}

void CheckScript() {
  WarnUnreferencedImages();
  WarnRatioSums();
  WarnUnreferencedActions();
  WarnBoundListsWithoutMovement();
  WarnSameRatios();
  WarnDislikesThatCannotAct();
}

void CheckRatioSum(int32_t action_index, const ActionChoice* list, int32_t count) {
  int32_t sum = 0;
  for (int32_t e = 0; e < count; ++e) sum += list[e].ratio;
  // Ratios are stored times ten, so items 2-50 and 3-50 add up to 500 + 500 = 1000, the full 100
  // percent. The warning shows the sum on this scale too.
  if (count > 0 && sum == 1000) return;
  Warn("** Sum of ratio for action:%d = %d", action_index + 1, sum);
}

bool FindReference(int32_t action_index, const ActionChoice* list, int32_t count) {
  for (int32_t e = 0; e < count; ++e) {
    if (list[e].action == action_index + 1) return true;
  }
  return false;
}

bool FindReferenceWithFacing(int32_t action_number, int32_t facing_mode, const ActionChoice* list,
                             int32_t count) {
  for (int32_t e = 0; e < count; ++e) {
    // Mode 2 accepts either facing; 0 and 1 must equal the entry's flip.
    if (list[e].action == action_number && (facing_mode == 2 || list[e].flip == facing_mode)) {
      return true;
    }
  }
  return false;
}
