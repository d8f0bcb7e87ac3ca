// Small memory surfaces for the memory graphics' tests: a context with a
// bitmap of given pixels selected, and direct reads of a bitmap's pixels.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/winapi.h"

// A memory context holding its own bitmap; released on destruction.
struct TestSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ stock = nullptr;

  TestSurface() = default;
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;
  ~TestSurface() { Release(); }
  void Release() {
    if (dc != nullptr) {
      SelectObject(dc, stock);
      DeleteDC(dc);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    dc = nullptr;
    bitmap = nullptr;
  }
};

// Colour pixels row by row (0x00RRGGBB), or 1-bit pixels row by row (0/1).
// A surface made again first releases what it held.
void MakeColourSurface(TestSurface& surface, int width, int height,
                       const std::vector<uint32_t>& pixels);
void MakeMonoSurface(TestSurface& surface, int width, int height, const std::vector<int>& bits);

// A bitmap's pixel: the colour, or 0/1 for a 1-bit bitmap.
uint32_t PixelOf(HBITMAP bitmap, int x, int y);
std::vector<uint32_t> PixelsOf(HBITMAP bitmap);
