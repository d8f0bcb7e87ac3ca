// The mask sheet's pixels as the region modes read them, kept by the
// surfaces (which load the sheet) and read by the shape regions.
#pragma once

#include <cstdint>

extern int32_t mask_columns;  // grid of the mask sheet (region modes)
extern int32_t mask_rows;
extern int32_t mask_width;  // the mask sheet's size in pixels
extern int32_t mask_height;
extern int32_t mask_stride;    // bytes per row of mask_bits
extern uint8_t* mask_bits;     // the mask sheet's pixels, rows bottom-up
extern int32_t mask_inverted;  // 1 when colour-table entry 0 is not black

// Bytes per row of a 1-bit picture `width` pixels wide, rounded up to 4.
constexpr int32_t MaskStride(int32_t width) { return ((width + 7) / 8 + 3) / 4 * 4; }
