// The message boxes' icons, drawn by us: a yellow triangle with "!" for a
// warning, a red disc with a white cross for an error. Smooth edges by
// sampling each pixel 4 by 4 times over the given background.
#pragma once

#include <cstdint>
#include <span>

enum class BoxIcon { kNone, kWarning, kError };

// `pixels` holds size * size colours (0x00RRGGBB, rows top-down).
void DrawBoxIcon(BoxIcon icon, int size, uint32_t background, std::span<uint32_t> pixels);
