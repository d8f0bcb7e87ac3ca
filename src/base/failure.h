// Telling the user about failures, always in a box captioned "Tazu".
#pragma once

#include <cstddef>

#include "platform/winapi.h"

// An error box with no owner, for the script loader's and checker's texts.
void ShowScriptMessage(const char* text);

// Sets `halted`, shows a warning box owned by the cat window, then destroys
// `window` (when it is not the cat window) and the cat window. With no
// window nothing is destroyed: start-up is still under way and ends.
void ReportFailure(HWND window, const char* text);

// A heap block of `size` bytes, or null after the "Out of memory" box has
// been shown and the cat window destroyed. Freed with std::free.
void* AllocOrQuit(size_t size);
