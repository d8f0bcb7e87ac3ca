// Writing a picture as a PNG file (8-bit RGB), through libpng.
#pragma once

#include <cstdio>
#include <string_view>

#include "lab/preview_picture.h"

// 1 when the file is written; otherwise tells err and returns 0.
int WritePng(std::string_view path, const Picture& picture, std::FILE* err);
