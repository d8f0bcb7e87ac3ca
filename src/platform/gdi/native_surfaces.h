// What the memory graphics need from the windowing half of the layer: pixels
// put into a window, read back from it and read from the screen. A window's
// pixels are its own, whatever covers it or lies behind it (a compositing
// desktop shows the window apart from the screen). The windowing half implements
// these; tests of the memory graphics link stand-ins. Pixels are 0x00RRGGBB,
// rows top-down, `stride` pixels apart.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

bool NativePutPixels(HWND window, int x, int y, int width, int height, const uint32_t* pixels,
                     int stride);
// The window's area given in its own coordinates, inside the window and on
// the screen.
bool NativeReadWindow(HWND window, int x, int y, int width, int height, uint32_t* pixels,
                      int stride);
bool NativeReadScreen(int x, int y, int width, int height, uint32_t* pixels, int stride);
