/*
 * Shows the text in a modal error box without an owner.
 */
#include "base/failure.h"
#include "platform/winapi.h"

void ShowScriptMessage(const char* text) {
  MessageBoxA(nullptr, text, "Tazu", MB_OK | MB_ICONERROR);
}
