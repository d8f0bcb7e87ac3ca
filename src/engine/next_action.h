// The weighted draw of the next action and the cycle test.
#pragma once

#include <cstdint>
#include <span>

#include "engine/move_result.h"
#include "script/action_model.h"

struct NextActionPick {
  int32_t index;   // entry of the list
  int32_t action;  // 0-based
  int32_t facing;
};

std::span<ActionChoice> SelectCandidateList(MoveResult result, int32_t action);
NextActionPick PickNextAction(std::span<ActionChoice> list);
int DetectCycle(int32_t action, int32_t facing);
