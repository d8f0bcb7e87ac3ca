// The open modeless dialogs, so the message loop can offer them their
// keyboard messages first.
#pragma once

#include "platform/winapi.h"

struct DialogNode {
  DialogNode* next_node;  // null at the tail
  HWND dialog;
};

// Lists `dialog` at the head; null after an allocation failure (reported).
DialogNode* RegisterDialog(HWND dialog);
// Unlists and frees the first entry for `dialog`; nothing when none.
void UnregisterDialog(HWND dialog);
// 1 when one of the listed dialogs took the message, 0 otherwise.
int RouteDialogMessage(MSG* message);
