/*
 * Turns X key symbols into virtual keys, letters and digits by their offset in a contiguous range
 * and the rest by a switch, and packs a key message's parameter. PackKeyParam and TypedCharacter
 * share one bit layout and must change together.
 */
#include "platform/x11/key_codes.h"

#include <X11/keysym.h>

#include <cstdint>

WPARAM VirtualKeyOf(unsigned long keysym) {
  // Both cases give the upper-case code, as virtual keys have no case: XK_c is 'A' + 2, 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + (keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return 'A' + (keysym - XK_A);
  if (keysym >= XK_0 && keysym <= XK_9) return '0' + (keysym - XK_0);
  switch (keysym) {
    case XK_BackSpace:
      return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab:
      return VK_TAB;
    case XK_Return:
    case XK_KP_Enter:
      return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R:
      return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
      return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
      return VK_MENU;
    case XK_Escape:
      return VK_ESCAPE;
    case XK_space:
    case XK_KP_Space:
      return VK_SPACE;
    case XK_End:
    case XK_KP_End:
      return VK_END;
    case XK_Home:
    case XK_KP_Home:
      return VK_HOME;
    case XK_Left:
    case XK_KP_Left:
      return VK_LEFT;
    case XK_Up:
    case XK_KP_Up:
      return VK_UP;
    case XK_Right:
    case XK_KP_Right:
      return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down:
      return VK_DOWN;
    case XK_Delete:
    case XK_KP_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

// Key code 38 typing 'a' gives 0x26 << 16 | 1 below and 0x61 above: 0x6100260001. The casts come
// before the shifts, as shifting a 32-bit value by 32 is undefined.
LPARAM PackKeyParam(unsigned int keycode, unsigned char typed) {
  uint64_t low = 1u | (static_cast<uint64_t>(keycode & 0xFF) << 16);
  return static_cast<LPARAM>(low | (static_cast<uint64_t>(typed) << 32));
}

unsigned char TypedCharacter(LPARAM key_param) {
  return static_cast<unsigned char>((static_cast<uint64_t>(key_param) >> 32) & 0xFF);
}
