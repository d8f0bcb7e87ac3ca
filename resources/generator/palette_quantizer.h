// Reducing a picture to 256 colours for an 8-bit bitmap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/dib_file.h"

// An 8-bit picture: entry 0 pure black for every pixel not marked opaque,
// the opaque pixels' colours in the other 255 entries (by median cut), none
// of them pure black.
DibPicture QuantizeOnBlack(int width, int height, std::span<const uint32_t> colors,
                           std::span<const uint8_t> opaque);

// The nearest of `palette` to `rgb`, by squared distance; the first on ties.
uint8_t NearestEntry(std::span<const uint32_t> palette, uint32_t rgb, int first);
