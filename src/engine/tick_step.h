// One timer tick of the cat's behaviour: advance the frame, move inside the
// margins, choose the next action when the frames run out or a limit is met.
#pragma once

#include <cstdint>

#include "engine/move_result.h"

struct MoveTest {
  MoveResult result;
  int32_t dy;
  int32_t dx;
};

// The movement limits of the cat's top-left corner, from the home work area,
// the frame size and the active margins.
struct Limits {
  int32_t left;
  int32_t right;
  int32_t top;
  int32_t bottom;
};
Limits MovementLimits();

MoveTest TestMove(int32_t action, int32_t frame, int32_t facing, int strict);
int CheckRoom(int32_t action, int32_t facing);
void TickStep();
void UpdateCurrentImage();
