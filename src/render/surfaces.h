// The sprite sheets and the off-screen drawing surfaces of the display
// mode, created once at start-up and released with the cat window.
#pragma once

#include <cstdint>

#include "base/shared_state.h"
#include "platform/winapi.h"
#include "render/mask_sheet.h"
#include "settings/settings.h"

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

// How the display mode draws on this desktop. Composite copies the screen
// behind the window; where the desktop composites windows itself it shows
// through the window's clear pixels instead (a copy of the screen there
// would hold the compositor's shadows and go stale as the desktop changes),
// so Composite then draws as RegionCache does, with each image's own shape.
// Asked once, by CreateSurfaces.
DisplayMode DrawingMode();

// One cell of the sheets, 50 by 50: they stay as loaded, and each copy out
// of them (and each shape) is enlarged to the frame by the scale, so a
// larger cat costs no more memory.
inline int32_t SheetCellWidth() { return frame_width / display_scale; }
inline int32_t SheetCellHeight() { return frame_height / display_scale; }

// 1 when everything exists; 0 after a failure has been reported.
int CreateSurfaces(HWND window);
void DestroySurfaces();
