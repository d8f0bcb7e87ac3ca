// One cell of the sheet: the pose drawn, outlined, given its face and placed
// in its 50 by 50 pixels.
#pragma once

#include <array>
#include <cstdint>

#include "pose.h"

constexpr int kCellSize = 50;
constexpr int kGroundRow = 48;  // the lowest row of every standing, sitting or lying cat

struct Cell {
  std::array<uint8_t, kCellSize * kCellSize> ink;  // palette indices, kCyan outside the cat
  int opaque = 0;                                  // pixels of the cat
  bool clipped = 0;                                // part of the cat fell outside the cell
  int left = 0, top = 0, right = 0, bottom = 0;    // the cat's extent, in cell pixels
};

Cell DrawCell(const Pose& pose);
