#include <cstdlib>

#include "base/failure.h"
#include "base/shared_state.h"
#include "dialogs/about_scene.h"
#include "dialogs/dialog_animation.h"
#include "dialogs/film_strip.h"
#include "render/surfaces.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr char kNoPaintContext[] = "Fail to identify the dialog window for painting";

// Black logo pixels leave the dialog as it was: the mask (1 where the logo
// is black, taken as white) keeps the dialog there and blackens it
// elsewhere, then the logo is ORed on.
// Enlarged by the picture scale (a same-size stretch is a plain copy).
void DrawLogo(HDC target, int32_t x, int32_t y) {
  const AboutScene& s = about_scene;
  HDC logo = s.logo_surface.context;
  HDC mask = s.logo_mask_surface.context;
  const int32_t width = s.logo_width * s.picture_scale;
  const int32_t height = s.logo_height * s.picture_scale;
  SetBkColor(logo, kBlack);
  BitBlt(mask, 0, 0, s.logo_width, s.logo_height, logo, 0, 0, SRCCOPY);
  SetBkColor(target, kWhite);
  SetTextColor(target, kBlack);
  StretchBlt(target, x, y, width, height, mask, 0, 0, s.logo_width, s.logo_height, SRCAND);
  StretchBlt(target, x, y, width, height, logo, 0, 0, s.logo_width, s.logo_height, SRCPAINT);
}

void DrawHoles() {
  const AboutScene& s = about_scene;
  ForEachHolePiece(s.strip_offset, s.hole_height, s.film_height, [](const HolePiece& piece) {
    const AboutScene& s = about_scene;
    for (int32_t x : hole_column_x) {
      BitBlt(s.scene_surface.context, x, piece.target_row, s.hole_width, piece.rows,
             s.hole_surface.context, 0, piece.source_row, SRCCOPY);
    }
  });
}

// Mirrored, the cell's rightmost column lands in column 0, as for the cat
// window.
void CopyCell(int32_t image) {
  const int32_t cell = std::abs(image) - 1;
  const int32_t size = SheetCellWidth();
  const int32_t x = cell % sheet_columns * size;
  const int32_t y = cell / sheet_columns * size;
  HDC target = about_scene.cell_surface.context;
  if (image < 0) {
    StretchBlt(target, 0, 0, size, size, sheet_surface, x + size - 1, y, -size, size, SRCCOPY);
  } else {
    BitBlt(target, 0, 0, size, size, sheet_surface, x, y, SRCCOPY);
  }
}

// Cyan is the cell's transparent colour, as in the cat window.
void DrawCat() {
  const AboutScene& s = about_scene;
  HDC scene = s.scene_surface.context;
  HDC cell = s.cell_surface.context;
  HDC mask = s.cell_mask_surface.context;
  const int32_t size = SheetCellWidth();
  CopyCell(CurrentDialogImage());
  SetBkColor(cell, kCyan);
  BitBlt(mask, 0, 0, size, size, cell, 0, 0, SRCCOPY);
  SetBkColor(scene, kWhite);
  SetTextColor(scene, kBlack);
  BitBlt(scene, cat_x, cat_y, size, size, mask, 0, 0, SRCAND);
  SetBkColor(cell, kBlack);
  SetTextColor(cell, kWhite);
  BitBlt(cell, 0, 0, size, size, mask, 0, 0, SRCAND);
  BitBlt(scene, cat_x, cat_y, size, size, cell, 0, 0, SRCPAINT);
}

void ComposeScene() {
  const AboutScene& s = about_scene;
  BitBlt(s.scene_surface.context, 0, 0, s.film_width, s.film_height, s.film_surface.context, 0, 0,
         SRCCOPY);
  DrawHoles();
  DrawCat();
}

}  // namespace

// The whole scene is recomposed every time; only the update region of the
// dialog reaches the screen.
void PaintAboutDialog(HWND dialog) {
  AboutScene& s = about_scene;
  if (halted) return;
  s.scene_unpainted = 0;
  const int32_t logo_x = LogoLeft(s.client_width, s.logo_width * s.picture_scale);
  const int32_t logo_y = UnitsToPixels(logo_top_units, s.client_height, about_height_units);
  PAINTSTRUCT paint;
  HDC target = BeginPaint(dialog, &paint);
  if (target == nullptr) {
    ReportFailure(dialog, kNoPaintContext);
    return;
  }
  DrawLogo(target, logo_x, logo_y);
  ComposeScene();
  StretchBlt(target, s.scene_x, s.scene_y, s.film_width * s.picture_scale,
             s.film_height * s.picture_scale, s.scene_surface.context, 0, 0, s.film_width,
             s.film_height, SRCCOPY);
  EndPaint(dialog, &paint);
}
