// The alpha of a window drawn with a visual that has it: opaque inside the
// window's region, clear outside, so that a compositing desktop shows what
// lies behind the window there even when it ignores the window's shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/region_rectangles.h"
#include "platform/winapi.h"

// Gives the `area` of a window's pixels (0x00RRGGBB; `pixels` is the
// window's (0, 0), rows `pitch` pixels apart) its alpha: 255 inside `shape`,
// and outside it the pixel becomes 0x00000000, as premultiplied alpha wants
// a clear pixel. `shaped` false: the window has no region, all of it is
// opaque. `shape` as RegionRectangles gives it: sorted and banded.
void ApplyShapeAlpha(std::span<const RegionRect> shape, bool shaped, const RECT& area,
                     uint32_t* pixels, size_t pitch);
