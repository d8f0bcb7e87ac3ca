// The states of the cat that the benchmarks and the instruction counts time,
// on the built-in script.
#pragma once

#include <cstdint>

#include "script/action_model.h"

// Screen, frame size and settings as start-up sets them, then the built-in
// script loaded from a fixed random state; 1 on success.
int LoadBuiltinScript();

// The first action that moves and has more than one image, else the first.
int32_t WalkingAction();

// The running state that one measured tick starts from.
struct TickScene {
  int32_t current_action;
  int32_t frame_index;
  int32_t mirrored;
  int32_t repeat_count;
  int32_t x;
  int32_t y;
  int32_t history_action[kHistoryLength];
  uint8_t history_mirrored[kHistoryLength];
};

// A walking action in mid-frame and mid-screen: the tick only moves.
TickScene PlainTickScene();
// The action with the longest next list on its last frame, with a full
// history of its candidates: the tick chooses.
TickScene ChoosingTickScene();
void EnterScene(const TickScene& scene);
