// The About dialog's pictures and the state of its film-strip scene. There
// is one About dialog at most, so there is one scene.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// A picture with its own memory context.
struct SceneSurface {
  HBITMAP picture;
  HDC context;
};

struct AboutScene {
  SceneSurface logo_surface;       // bitmap 110
  SceneSurface logo_mask_surface;  // 1 bit: 1 where the logo is pure black
  SceneSurface film_surface;       // bitmap 111, the film frame
  SceneSurface hole_surface;       // bitmap 112, one sprocket hole
  SceneSurface cell_mask_surface;  // 1 bit: 1 where the cell is cyan
  SceneSurface cell_surface;       // the current cell, mirrored when needed
  SceneSurface scene_surface;      // the composed scene, film frame size
  int32_t logo_width, logo_height;
  int32_t film_width, film_height;
  int32_t hole_width, hole_height;
  int32_t client_width, client_height;  // read once when the dialog opens
  int32_t scene_x, scene_y;             // the scene's corner in client pixels
  int32_t strip_offset;                 // 0, 2, 4, 6 or 8; kept across openings
  int32_t scene_unpainted;              // 1 until the first paint
  // Each picture's pixel becomes a square of this many on a dense screen
  // (2 at 192 dpi), as the dialog's font grows: read when it opens.
  int32_t picture_scale;
};

extern AboutScene about_scene;

// Forgets the pictures, their sizes and the client size (not the strip's
// phase), before each opening.
void ClearSceneObjects();
// Loads the three pictures and makes the work pictures and the seven
// contexts, like `window_context`, each picture selected into its context.
// Null when all exist, otherwise the failure's text.
const char* CreateSceneSurfaces(HDC window_context);
// Deletes every context that exists, then every picture, so that none is
// still selected when it goes; the handles are cleared.
void DestroySceneSurfaces();

// The dialog's WM_PAINT: the logo, then the whole scene recomposed.
void PaintAboutDialog(HWND dialog);
