/*
 * Builds the small model that the engine tests run on and connects it to the globals the engine
 * reads. The setters copy each list into vectors owned by the fixture, then store the pointer and
 * count in the action, so the pointers must be renewed whenever a vector changes. SetUp resets the
 * shared state and publishes context_ through animation_context, and TearDown withdraws it. The
 * free functions run the random generator backwards or forwards, so that a test can fix a draw or
 * count the draws made.
 */
#include "engine_fixture.h"

#include <algorithm>

#include "base/random_source.h"
#include "base/shared_state.h"

namespace {

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

// The multiplier is odd, so it has an inverse modulo 2 to the 32nd; each
// Newton step doubles the number of correct low bits.
constexpr uint32_t InverseOf(uint32_t odd) {
  // An odd number times itself is 1 modulo 8, so the start already has 3 correct bits. The steps
  // give 6, 12, 24 and 48, which passes 32 within the five rounds; unsigned wrapping does the
  // reduction.
  uint32_t inverse = odd;
  for (int i = 0; i < 5; ++i) inverse *= 2u - odd * inverse;
  return inverse;
}
static_assert(kMultiplier * InverseOf(kMultiplier) == 1u);

template <typename T>
T* DataOrNull(std::vector<T>& items) {
  // data() of an empty vector need not be null, so an empty list is given a definite null pointer
  // to go with its count of 0.
  return items.empty() ? nullptr : items.data();
}

}  // namespace

ActionChoice Entry(int16_t ratio, int16_t action, uint8_t flip) {
  return ActionChoice{ratio, action, flip, 0};
}

DislikeRule Dislike(int16_t action, uint8_t flip_mode, int16_t level, int16_t after_action,
                    uint8_t after_flip_mode) {
  return DislikeRule{action, flip_mode, level, after_action, after_flip_mode};
}

// A draw comes from the bits above the low 16 of the advanced state, so r << 16 is one state that
// yields r, for r in 0..32767. Undoing the addition and then the multiplication gives the state
// before it.
uint32_t StateBeforeDraw(int32_t r) {
  const uint32_t after = static_cast<uint32_t>(r) << 16;
  return (after - kIncrement) * InverseOf(kMultiplier);
}

uint32_t StateAfterDraws(uint32_t state, int count) {
  for (int i = 0; i < count; ++i) state = state * kMultiplier + kIncrement;
  return state;
}

// The screen, settings, drag and random globals outlive a test, so all are set again here and no
// test depends on what ran before it.
void EngineTest::SetUp() {
  screen_left = 0;
  screen_top = 0;
  screen_width = kModelScreenWidth;
  screen_height = kModelScreenHeight;
  display_scale = 1;
  frame_width = 50;
  frame_height = 50;
  window_width = 50;
  window_height = 50;
  active_settings = kDefaultSettings;
  dragging = 0;
  hot_spot_x = 0;
  hot_spot_y = 0;
  random_state = 1;
  for (int number = 1; number <= kModelActionCount; ++number) {
    // By default an action has one image and leads to action 1 without a flip, so each tick ends
    // it and there is always a candidate.
    SetImages(number, {1});
    SetList(number, ListKind::Next, {Entry(1000, 1)});
  }
  context_.image_count = kImageCount;
  context_.frame_height = 50;
  context_.frame_width = 50;
  context_.tick_ms = 150;
  context_.action_count = kModelActionCount;
  context_.actions = actions_.data();
  context_.start_action = 1;
  SetHistory({});
  animation_context = &context_;
  PlaceCat(400, 300);
}

// context_ is destroyed with the fixture, so the global must not keep pointing at it.
void EngineTest::TearDown() { animation_context = nullptr; }

void EngineTest::SetImages(int number, std::initializer_list<int16_t> images) {
  std::vector<int16_t>& stored = lists_[number - 1].images;
  stored.assign(images);
  ActionAt(number).image_count = static_cast<int32_t>(stored.size());
  ActionAt(number).images = DataOrNull(stored);
}

// Replacing a list may move its storage, so pointers or spans a test took from that list earlier
// must be fetched again.
void EngineTest::SetList(int number, ListKind kind, std::span<const ActionChoice> entries) {
  Lists& lists = lists_[number - 1];
  Action& action = ActionAt(number);
  std::vector<ActionChoice>& stored = kind == ListKind::Next     ? lists.next
                                      : kind == ListKind::XBound ? lists.x_bound
                                                                 : lists.y_bound;
  stored.assign(entries.begin(), entries.end());
  const auto count = static_cast<int32_t>(stored.size());
  if (kind == ListKind::Next) {
    action.next_count = count;
    action.next = DataOrNull(stored);
  } else if (kind == ListKind::XBound) {
    action.x_bound_count = count;
    action.x_bound = DataOrNull(stored);
  } else {
    action.y_bound_count = count;
    action.y_bound = DataOrNull(stored);
  }
  ResizeWeights();
}

void EngineTest::SetDislikes(int number, std::initializer_list<DislikeRule> rules) {
  std::vector<DislikeRule>& stored = lists_[number - 1].dislike;
  stored.assign(rules);
  ActionAt(number).dislike_count = static_cast<int32_t>(stored.size());
  ActionAt(number).dislike = DataOrNull(stored);
}

void EngineTest::SetHistory(std::initializer_list<HistoryEntry> entries) {
  // Action -1 marks an empty slot, and facing 2 equals neither real facing.
  std::fill(std::begin(context_.history_action), std::end(context_.history_action), -1);
  std::fill(std::begin(context_.history_mirrored), std::end(context_.history_mirrored), 2);
  int distance = 0;
  for (const HistoryEntry& entry : entries) SetHistoryEntry(distance++, entry);
}

void EngineTest::SetHistoryEntry(int distance, HistoryEntry entry) {
  context_.history_action[distance] = entry.action;
  context_.history_mirrored[distance] = entry.facing;
}

void EngineTest::SetMargins(Margins margins) { active_settings.margins = margins; }

// Sets just these three fields; the image on show, the repeat count and the history keep their
// values until a test changes them.
void EngineTest::Play(int32_t action, int32_t frame, int32_t facing) {
  context_.current_action = action;
  context_.frame_index = frame;
  context_.mirrored = facing;
}

void EngineTest::PlaceCat(int32_t x, int32_t y) {
  context_.x = x;
  context_.y = y;
  window_x = x;
  window_y = y;
}

void EngineTest::SetNextDraw(int32_t r) { random_state = StateBeforeDraw(r); }

// The weight buffer must hold one weight for each entry of the longest candidate list. Resizing
// clears the weights and may move the buffer, hence the new pointer.
void EngineTest::ResizeWeights() {
  size_t longest = 0;
  for (const Lists& lists : lists_) {
    longest = std::max({longest, lists.next.size(), lists.x_bound.size(), lists.y_bound.size()});
  }
  weights_.assign(longest, 0);
  context_.weights = weights_.data();
}
