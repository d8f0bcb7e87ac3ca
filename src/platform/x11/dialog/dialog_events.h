// What the server tells a dialog beyond its input: the pointer left it,
// it gained or lost the keyboard. Other windows ignore these.
#pragma once

#include <X11/Xlib.h>

#include "platform/winapi.h"

struct NativeWindow;

// Queued behind the input that came before it, under the platform's own
// number for it (WM_MOUSELEAVE).
inline constexpr UINT kPointerLeftMessage = 0x02A3;

// Whether a crossing is the pointer leaving the dialog, and whether a focus
// change gives the dialog the keyboard or takes it away.
bool LeavesTheDialog(const XCrossingEvent& event);
bool ChangesActivity(const XFocusChangeEvent& event);

void NoteDialogLeft(NativeWindow& window, const XCrossingEvent& event);
void NoteDialogFocus(NativeWindow& window, const XFocusChangeEvent& event);
