// Our layer has no dialog windows yet, so no message is ever a dialog's.
#include "platform/winapi.h"

BOOL IsDialogMessageA(HWND, MSG*) { return FALSE; }
