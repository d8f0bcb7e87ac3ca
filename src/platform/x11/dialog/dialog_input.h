// A dialog's input: the mouse over it, the keys pressed in it, and what the
// server tells it beyond that: the pointer left it, it gained or lost the
// keyboard. Other windows ignore these.
#pragma once

#include <X11/Xlib.h>

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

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

// WM_COMMAND for `id`, as a click or a key gives it; false when the
// procedure destroyed the dialog.
bool SendDialogCommand(DialogState& dialog, int id);

// The pointer left the dialog, or the dialog lost the keyboard: no hover.
void ClearHover(DialogState& dialog);
void SetDialogActive(DialogState& dialog, bool active);

// The mouse over the dialog, and a key pressed in it.
void HandleDialogMouse(DialogState& dialog, UINT message, WPARAM wparam, LPARAM lparam);
void HandleDialogKey(DialogState& dialog, WPARAM key, LPARAM lparam);
