// How a profile value's text becomes the integer the profile reader returns.
#pragma once

#include <string_view>

#include "platform/winapi.h"

// The value as found after the key's '=' (white space around it already
// gone). See profile_int.cpp for the rules.
UINT ProfileTextToInt(std::string_view value);
