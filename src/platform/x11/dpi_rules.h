// The desktop's dots per inch from what an X server publishes, as plain
// text and numbers so that the rules can be checked without a display.
#pragma once

#include <string_view>

inline constexpr int kUsualDpi = 96;

// The value of `Xft.dpi` in a resource database's text (the root window's
// RESOURCE_MANAGER, as xrdb merges it), rounded; 0 when it is absent or
// not a positive number.
int DpiFromResources(std::string_view resources);
// From a screen's width in pixels and millimetres, rounded; 0 when the
// size is unknown.
int DpiFromSize(int pixels, int millimetres);
// `pixels` measured at the usual 96 dpi, at `dpi`, rounded.
int PixelsAtDpi(int pixels, int dpi);
// The whole factor a picture grows by at `dpi`, so that it stays sharp: 1
// below 144, then one more every 96 (2 from 144, 3 from 240, ...).
int WholeScaleAtDpi(int dpi);
