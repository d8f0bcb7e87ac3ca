/*
 * Works out mouse message parameters from the arguments alone.
 */
#include "platform/x11/mouse_params.h"

#include <cstdint>

LPARAM PackClientPoint(int x, int y) {
  // For example, (-5, 10) packs as 0x000AFFFB.
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)),
                    static_cast<WORD>(static_cast<int16_t>(y)));
}

WPARAM MouseKeyFlags(HeldKeys held, int button, bool press) {
  // `held` is a copy, so the event's own button can be changed in it first.
  if (button == 1) held.left = press;
  if (button == 2) held.middle = press;
  if (button == 3) held.right = press;
  WPARAM flags = 0;
  if (held.left) flags |= MK_LBUTTON;
  if (held.right) flags |= MK_RBUTTON;
  if (held.middle) flags |= MK_MBUTTON;
  if (held.shift) flags |= MK_SHIFT;
  if (held.control) flags |= MK_CONTROL;
  return flags;
}
