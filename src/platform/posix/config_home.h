// The base directory of per-user configuration files.
#pragma once

#include <string>

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not an absolute path
// (a relative one is invalid and ignored, as the convention says); empty
// when there is no home either.
std::string ConfigHome();

// Creates each missing directory of `directory` (an absolute path), private
// to the user.
void MakeDirectories(const std::string& directory);
