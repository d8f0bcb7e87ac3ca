// The one look of what the layer draws itself: the dialogs' controls, the
// message box and the pop-up menu take their colours and their push button
// from here.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/x11/ui_text.h"

inline constexpr uint32_t kUiFace = 0xF0F0F0;  // dialogs, a box's button band, menus
inline constexpr uint32_t kUiText = 0x000000;
inline constexpr uint32_t kUiField = 0xFFFFFF;  // edit fields, a box's message
inline constexpr uint32_t kUiButtonFace = 0xE1E1E1;
inline constexpr uint32_t kUiButtonEdge = 0xADADAD;  // buttons, a menu's outline
inline constexpr uint32_t kUiHotFace = 0xE5F1FB;     // under the pointer: a button, a menu row
inline constexpr uint32_t kUiAccent = 0x0078D7;
inline constexpr uint32_t kUiPressedFace = 0xCCE4F7;
inline constexpr uint32_t kUiPressedEdge = 0x005499;
inline constexpr uint32_t kUiFieldEdge = 0x7A7A7A;
inline constexpr uint32_t kUiFrameLine = 0xDCDCDC;  // group frames, menu separators
inline constexpr uint32_t kUiRadioEdge = 0x333333;
inline constexpr uint32_t kUiSelection = 0x0078D7;
inline constexpr uint32_t kUiSelectedText = 0xFFFFFF;

// The baseline that centres one line of `font` in a box `height` high.
int CentredBaseline(const UiFont& font, int top, int height);

struct ButtonLook {
  bool hot = false;         // under the pointer
  bool down = false;        // pressed with the pointer still over it
  bool as_default = false;  // what Enter would press: a second edge
};

// A push button: its face, its edge and its label centred in the box.
void DrawPushButton(const UiCanvas& canvas, const UiFont& font, int x, int y, int width, int height,
                    std::string_view label, ButtonLook look);
