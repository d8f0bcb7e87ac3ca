// Telling the user about failures, always in a box captioned "Tazu".
#pragma once

// An error box with no owner, for the script loader's and checker's texts.
void ShowScriptMessage(const char* text);
