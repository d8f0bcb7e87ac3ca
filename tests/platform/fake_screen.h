// A fake screen standing in for the windowing half in the memory graphics'
// tests: windows are rectangles on it, NativePutPixels paints them onto it,
// NativeReadScreen reads it (refusing reads that leave it, which the layer
// must never ask for).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/winapi.h"

struct FakeScreen {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top-down
  int puts = 0;                  // NativePutPixels calls
  int reads = 0;                 // NativeReadScreen calls
  bool fail_puts = false;
  bool fail_reads = false;
};

// A fresh screen of that size, filled with `colour`; forgets all windows.
FakeScreen& ResetFakeScreen(int width, int height, uint32_t colour);
FakeScreen& TheFakeScreen();

// A window standing with its top-left corner at (x, y) on the screen.
HWND AddFakeWindow(int x, int y);

uint32_t ScreenPixel(int x, int y);
void SetScreenPixel(int x, int y, uint32_t colour);
