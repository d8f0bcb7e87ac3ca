// The pose table: one line for each image of the sheet.
#pragma once

#include <span>

#include "pose.h"

std::span<const PoseLine> PoseLines();
