#include "engine/next_action.h"

#include <array>
#include <cstddef>

#include "base/random_source.h"

namespace {

constexpr int64_t kRandomRange = int64_t{kRandomMax} + 1;

std::span<ActionChoice> ListOf(ActionChoice* list, int32_t count) {
  return {list, static_cast<size_t>(count)};
}

bool Present(const ActionChoice* list, int32_t count) { return list != nullptr && count > 0; }

int32_t ResultingFacing(const ActionChoice& entry) {
  const int32_t facing = animation_context->mirrored;
  return entry.flip == 0 ? facing : 1 - facing;
}

// A flip mode of 2 takes either facing; 0 and 1 name the relative facing.
bool FlipModeMatches(uint8_t mode, int32_t first, int32_t second) {
  return mode == 2 || mode == (first == second ? 0 : 1);
}

// The entry just older than distance j is the action chosen right before it.
bool AfterActionMatches(const DislikeRule& rule, int32_t j) {
  if (rule.after_action <= 0) return true;
  if (j + 1 > kHistoryLength - 1) return false;
  const AnimationContext& context = *animation_context;
  const int32_t before = context.history_action[j + 1];
  return before >= 0 && before + 1 == rule.after_action &&
         FlipModeMatches(rule.after_flip_mode, context.history_mirrored[j],
                         context.history_mirrored[j + 1]);
}

bool RuleBears(const DislikeRule& rule, int32_t candidate, int32_t facing, int32_t j) {
  return rule.action - 1 == candidate && j < rule.level &&
         FlipModeMatches(rule.flip_mode, facing, animation_context->history_mirrored[j]) &&
         AfterActionMatches(rule, j);
}

// A history entry whose action has dislike rules. The entries are gathered
// once per draw, so each candidate walks only these.
struct Disliker {
  int32_t distance;
  std::span<const DislikeRule> rules;
};

struct Dislikers {
  std::array<Disliker, kHistoryLength> items;
  size_t count;
};

Dislikers GatherDislikers() {
  const AnimationContext& context = *animation_context;
  Dislikers dislikers{};
  for (int32_t j = 0; j < kHistoryLength; ++j) {
    const int32_t owner = context.history_action[j];
    if (owner < 0) continue;
    const Action& action = context.actions[owner];
    if (action.dislike_count <= 0 || action.dislike == nullptr) continue;
    dislikers.items[dislikers.count++] = {
        j, {action.dislike, static_cast<size_t>(action.dislike_count)}};
  }
  return dislikers;
}

// The ratio, lowered by every dislike rule of the recent history that bears
// on the entry: the nearer the disliking action, the lower the weight.
int64_t DislikedWeight(const ActionChoice& entry, const Dislikers& dislikers) {
  const int32_t candidate = entry.action - 1;
  const int32_t facing = ResultingFacing(entry);
  int64_t weight = entry.ratio;
  for (size_t d = 0; d < dislikers.count; ++d) {
    const int32_t j = dislikers.items[d].distance;
    for (const DislikeRule& rule : dislikers.items[d].rules) {
      if (!RuleBears(rule, candidate, facing, j)) continue;
      const int64_t damped = int64_t{j} * entry.ratio / rule.level;
      if (damped < weight) weight = damped;
    }
  }
  return weight;
}

// Repeating the current action with the same facing loses same_ratio for
// every repeat already made; repeat_count may grow without bound, so the
// product is formed in 64 bits.
int64_t RepeatWeight(const ActionChoice& entry) {
  const AnimationContext& context = *animation_context;
  const int64_t decay =
      int64_t{context.actions[context.current_action].same_ratio} * context.repeat_count;
  return decay > 0 ? entry.ratio - decay : entry.ratio;
}

int32_t EntryWeight(const ActionChoice& entry, const Dislikers& dislikers) {
  if (entry.excluded) return 0;
  const bool repeat = entry.action - 1 == animation_context->current_action && entry.flip == 0;
  const int64_t weight = repeat ? RepeatWeight(entry) : DislikedWeight(entry, dislikers);
  return weight > 0 ? static_cast<int32_t>(weight) : 1;
}

// r × total stays within 64 bits, so the target is exact and below total.
size_t DrawIndex(std::span<const int32_t> weights, int64_t total) {
  if (total <= 0) return 0;
  const int64_t target = int64_t{DrawRandom()} * total / kRandomRange;
  int64_t sum = 0;
  for (size_t k = 0; k < weights.size(); ++k) {
    sum += weights[k];
    if (target < sum) return k;
  }
  return 0;
}

}  // namespace

std::span<ActionChoice> SelectCandidateList(MoveResult result, int32_t action) {
  Action& current = animation_context->actions[action];
  if (result == XBound && Present(current.x_bound, current.x_bound_count)) {
    return ListOf(current.x_bound, current.x_bound_count);
  }
  if (result == YBound && Present(current.y_bound, current.y_bound_count)) {
    return ListOf(current.y_bound, current.y_bound_count);
  }
  return ListOf(current.next, current.next_count);
}

NextActionPick PickNextAction(std::span<ActionChoice> list) {
  const std::span<int32_t> weights(animation_context->weights, list.size());
  const Dislikers dislikers = GatherDislikers();
  int64_t total = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    weights[i] = EntryWeight(list[i], dislikers);
    total += weights[i];
  }
  const size_t index = DrawIndex(weights, total);
  const ActionChoice& chosen = list[index];
  return {static_cast<int32_t>(index), chosen.action - 1, ResultingFacing(chosen)};
}

int DetectCycle(int32_t action, int32_t facing) {
  const AnimationContext& context = *animation_context;
  int32_t i = 0;
  while (i < kHistoryLength &&
         (context.history_action[i] != action || context.history_mirrored[i] != facing)) {
    ++i;
  }
  if (i == 0 || i == kHistoryLength) return 0;
  for (int32_t j = 0; j < i; ++j) {
    const int32_t older = j + i + 1;
    if (older > kHistoryLength - 1) return 0;
    if (context.history_action[j] != context.history_action[older] ||
        context.history_mirrored[j] != context.history_mirrored[older]) {
      return 0;
    }
  }
  return 1;
}
