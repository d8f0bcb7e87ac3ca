// Painting a dialog: the face and every control inside the window's
// invalid area.
#pragma once

#include "platform/winapi.h"
#include "platform/x11/dialog/dialog_state.h"

void PaintDialogFace(DialogState& dialog);
void FreeDialogPaint(DialogState& dialog);
