// A small hand-built behaviour model for the engine tests, independent of
// the script loader: a few actions whose lists each test sets, on a
// 1024 by 768 screen with 50 by 50 frames.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "script/action_model.h"
#include "settings/settings.h"

inline constexpr int32_t kModelActionCount = 8;
inline constexpr int32_t kModelScreenWidth = 1024;
inline constexpr int32_t kModelScreenHeight = 768;

ActionChoice Entry(int16_t ratio, int16_t action, uint8_t flip = 0);
DislikeRule Dislike(int16_t action, uint8_t flip_mode, int16_t level, int16_t after_action = 0,
                    uint8_t after_flip_mode = 0);

struct HistoryEntry {
  int32_t action;  // 0-based
  uint8_t facing;
};

// The random state after which the next draw gives r.
uint32_t StateBeforeDraw(int32_t r);
// The random state after `draws` draws starting from `state`.
uint32_t StateAfterDraws(uint32_t state, int count);

enum class ListKind { Next, XBound, YBound };

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Actions are addressed by their 1-based number, as the script does.
  Action& ActionAt(int number) { return actions_[number - 1]; }
  void SetImages(int number, std::initializer_list<int16_t> images);
  void SetList(int number, ListKind kind, std::span<const ActionChoice> entries);
  void SetList(int number, ListKind kind, std::initializer_list<ActionChoice> entries) {
    SetList(number, kind, std::span<const ActionChoice>(entries.begin(), entries.size()));
  }
  void SetDislikes(int number, std::initializer_list<DislikeRule> rules);
  // Newest first; the rest of the history is left empty.
  void SetHistory(std::initializer_list<HistoryEntry> entries);
  void SetHistoryEntry(int distance, HistoryEntry entry);
  void SetMargins(Margins margins);
  // 0-based action, frame index and facing of the action being played.
  void Play(int32_t action, int32_t frame, int32_t facing);
  void PlaceCat(int32_t x, int32_t y);
  void SetNextDraw(int32_t r);

  AnimationContext context_{};

 private:
  struct Lists {
    std::vector<int16_t> images;
    std::vector<ActionChoice> next;
    std::vector<ActionChoice> x_bound;
    std::vector<ActionChoice> y_bound;
    std::vector<DislikeRule> dislike;
  };
  void ResizeWeights();

  std::array<Action, kModelActionCount> actions_{};
  std::array<Lists, kModelActionCount> lists_;
  std::vector<int32_t> weights_;
};
