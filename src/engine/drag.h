// The engine side of picking the cat up, carrying it and letting it go. The
// window side (capture, cursor, repaint) belongs to the cat window.
#pragma once

#include <cstdint>

#include "engine/tick_step.h"

inline constexpr uint32_t kLeftButtonFlag = 1;  // MK_LBUTTON

void SetPosition(int32_t y, int32_t x);
// Moves (x, y) to the nearest point inside `limits`.
void ClampIntoLimits(const Limits& limits, int32_t& x, int32_t& y);
// After the limits changed: a cat outside them is put at the nearest place
// inside (one inside stays). 1 when it was moved.
int KeepInsideLimits();

// The left button went down at client point (x, y): dragging is set, the
// hot spot is clamped into the frame, and the drag animation begins.
void PickUpCat(int32_t x, int32_t y);
// The pointer moved to client point (x, y): with the cat held and the left
// button down, the grabbed point follows it inside the limits. 1 when the
// position rule ran, 0 when the move was ignored.
int CarryCat(uint32_t key_flags, int32_t x, int32_t y);
// The left button came up: 1 when the cat was held and is now let go.
int LetGoCat();

void BeginDragAnimation();
void EndDragAnimation();
void AdvanceDragFrame();
