// The one platform header the subsystems include. CMake names the header
// behind it: the system's own on Windows, our layer's declarations elsewhere.
#pragma once

#include TAZU_WINAPI_HEADER
