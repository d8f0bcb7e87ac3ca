// Small stand-ins for the colour and mask sheets, put in place of the
// program's resources 103 and 107.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr uint32_t kSheetCyan = 0x00FFFF;  // 0x00RRGGBB

// Whether pixel (x, y) of cell `cell` belongs to the cat, and its colour.
bool TestCatPixel(int cell, int x, int y);
uint32_t TestCatColour(int cell, int x, int y);  // kSheetCyan off the cat

// Registers sheets of `width` by `height` pixels; a mask whose palette
// starts with white when `inverted_palette` (its bits then flipped, so the
// same pixels are the cat's).
void InstallTestSheets(int width = 500, int height = 850, bool inverted_palette = false);
void InstallTestColourSheet(int width, int height);
void InstallTestMaskSheet(int width, int height, bool inverted_palette);
void RemoveTestSheets();
// The same sheets as .bmp files (the colour sheet 4-bit run-length coded).
std::vector<uint8_t> TestColourSheetFile(int width, int height);
std::vector<uint8_t> TestMaskSheetFile(int width, int height, bool inverted_palette);
