// The mask sheet's pixels made `scale` times larger each way, each pixel a
// square of them: the shapes are then built in screen pixels, exactly the
// sheet's shape enlarged. Plain memory, so it is checked without a picture.
#pragma once

#include <cstdint>

#include "render/mask_runs.h"

// `to` holds MaskStride(width * scale) * sheet.height * scale bytes, zeroed;
// its rows stay bottom-up and its bits keep the sheet's sense.
void ScaleMaskBits(const MaskSheet& sheet, int32_t width, int32_t scale, uint8_t* to);
