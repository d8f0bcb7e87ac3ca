// BitBlt's copy without its fault switch, for StretchBlt's same-size copies.
#pragma once

#include "platform/winapi.h"

BOOL CopyRectangle(HDC target, int x, int y, int width, int height, HDC source, int source_x,
                   int source_y, DWORD raster_operation);
