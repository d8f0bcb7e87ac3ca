// A fake screen standing in for the windowing half in the memory graphics'
// tests: windows are rectangles on it that keep their own pixels, as under a
// compositing desktop. NativePutPixels paints a window and the screen where
// it stands, NativeReadWindow reads the window's own pixels and
// NativeReadScreen the screen (both refusing reads that leave them, which
// the layer must never ask for).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/winapi.h"

struct FakeScreen {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top-down
  int puts = 0;                  // NativePutPixels calls
  int reads = 0;                 // NativeReadScreen and NativeReadWindow calls
  bool fail_puts = false;
  bool fail_reads = false;
};

// A fresh screen of that size, filled with `colour`; forgets all windows.
FakeScreen& ResetFakeScreen(int width, int height, uint32_t colour);
FakeScreen& TheFakeScreen();

// A window standing with its top-left corner at (x, y) on the screen,
// `width` by `height`, showing at first what the screen shows there.
HWND AddFakeWindow(int x, int y, int width = 8, int height = 8);
// One of the window's own pixels.
uint32_t WindowPixel(HWND window, int x, int y);

uint32_t ScreenPixel(int x, int y);
void SetScreenPixel(int x, int y, uint32_t colour);
