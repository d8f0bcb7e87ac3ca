/*
 * Checks how X keys are put into Windows message terms. A keysym becomes a virtual key, or 0 where
 * it has none here, and a keycode and typed character are packed into one LPARAM and read back.
 */
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "platform/x11/key_codes.h"

namespace {

TEST(X11KeyCodes, KeysymsBecomeVirtualKeys) {
  struct Case {
    unsigned long keysym;
    WPARAM key;
  };
  // Letters of either case give the capital's code, and keypad keys give the same code as their
  // main counterparts.
  const Case cases[] = {{XK_a, 'A'},
                        {XK_E, 'E'},
                        {XK_z, 'Z'},
                        {XK_7, '7'},
                        {XK_Return, VK_RETURN},
                        {XK_KP_Enter, VK_RETURN},
                        {XK_Escape, VK_ESCAPE},
                        {XK_space, VK_SPACE},
                        {XK_Up, VK_UP},
                        {XK_KP_Down, VK_DOWN},
                        {XK_Home, VK_HOME},
                        {XK_Tab, VK_TAB},
                        {XK_F5, 0},
                        {XK_exclam, 0}};
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.keysym), c.key) << c.keysym;
}

TEST(X11KeyCodes, TheTypedCharacterRidesAboveThePlatformsBits) {
  LPARAM param = PackKeyParam(38, 'a');
  EXPECT_EQ(param & 0xFFFF, 1) << "repeat count";
  EXPECT_EQ((param >> 16) & 0xFF, 38) << "scan code";
  EXPECT_EQ(TypedCharacter(param), 'a');
  EXPECT_EQ(TypedCharacter(PackKeyParam(9, 0)), 0);
  // Both values have the top bit of their byte set, so sign extension would show.
  EXPECT_EQ(TypedCharacter(PackKeyParam(200, 0xE9)), 0xE9);
}

}  // namespace
