// How many screen pixels each pixel of the sheets becomes: a whole number
// from 1 to 4, from the desktop's dots per inch unless `Scale` in [Setup]
// of tazu.ini names one. Whole numbers keep the cat's shape exact.
#pragma once

#include <cstdint>

inline constexpr int32_t kLargestScale = 4;

// 1 below 144 dpi, 2 from 144, 3 from 240, 4 from 336 (every 96 dpi more,
// one step, the first at one and a half times the usual 96).
int32_t ScaleForDpi(int32_t dpi);
// `key` 1 to 4 is taken as it is; 0 (absent) or anything else leaves the
// choice to the dpi.
int32_t ChooseScale(int32_t key, int32_t dpi);
// The `Scale` key of the settings file, 0 when it is absent.
int32_t ReadScaleKey();
