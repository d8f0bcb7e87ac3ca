// The program's icon for the desktop's icon theme.
#pragma once

#include <string>

// Writes tazu-16.png, tazu-32.png ... tazu-256.png into `directory`; 1 on
// success.
int WriteHicolorIcons(const std::string& directory);
