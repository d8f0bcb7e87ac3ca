// The sprite sheets and the off-screen drawing surfaces of the display
// mode, created once at start-up and released with the cat window.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// Surfaces: memory contexts with their pictures selected.
extern HDC frame_surface;       // the finished frame, every mode
extern HDC sheet_surface;       // the colour sheet, every mode
extern HDC background_surface;  // Composite: the screen behind the window
extern HDC sprite_surface;      // Composite: work picture
extern HDC mask_surface;        // Composite: 1-bit colour-key mask
extern HDC screen_context;      // Composite: the whole display
extern HDC mask_sheet_surface;  // region modes: the mask sheet

extern int32_t sheet_columns;  // grid of the colour sheet
extern int32_t sheet_rows;
extern int32_t mask_columns;  // grid of the mask sheet (region modes)
extern int32_t mask_rows;
extern int32_t mask_width;  // the mask sheet's size in pixels
extern int32_t mask_height;
extern int32_t mask_stride;    // bytes per row of mask_bits
extern uint8_t* mask_bits;     // the mask sheet's pixels, rows bottom-up
extern int32_t mask_inverted;  // 1 when colour-table entry 0 is not black

// Bytes per row of a 1-bit picture `width` pixels wide, rounded up to 4.
constexpr int32_t MaskStride(int32_t width) { return ((width + 7) / 8 + 3) / 4 * 4; }

// 1 when everything exists; 0 after a failure has been reported.
int CreateSurfaces(HWND window);
void DestroySurfaces();
