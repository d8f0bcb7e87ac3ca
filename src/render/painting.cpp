#include "render/painting.h"

#include "base/failure.h"
#include "base/shared_state.h"
#include "engine/drag.h"
#include "engine/tick_step.h"
#include "render/overlap_patch.h"
#include "render/regions.h"
#include "render/surfaces.h"
#include "settings/settings.h"

namespace {

constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

bool InComposite() { return DrawingMode() == Composite; }

// A frame-sized copy between two surfaces, both at their origin.
void CopyFrame(HDC target, HDC source, DWORD operation) {
  BitBlt(target, 0, 0, frame_width, frame_height, source, 0, 0, operation);
}

// Mirrored, the cell's rightmost column lands in the target's column 0. At
// a larger scale each sheet pixel becomes a square of the frame (a whole
// factor: nearest-neighbour, nothing blurred).
void CopyCurrentCell(HDC target) {
  const int32_t width = SheetCellWidth();
  const int32_t height = SheetCellHeight();
  const int32_t x = current_image % sheet_columns * width;
  const int32_t y = current_image / sheet_columns * height;
  if (current_mirrored == 1) {
    StretchBlt(target, 0, 0, frame_width, frame_height, sheet_surface, x + width - 1, y, -width,
               height, SRCCOPY);
  } else if (display_scale == 1) {
    BitBlt(target, 0, 0, frame_width, frame_height, sheet_surface, x, y, SRCCOPY);
  } else {
    StretchBlt(target, 0, 0, frame_width, frame_height, sheet_surface, x, y, width, height,
               SRCCOPY);
  }
}

// The background where the cell is cyan, the cell's pixel elsewhere.
void ComposeOverBackground() {
  CopyFrame(frame_surface, background_surface, SRCCOPY);
  CopyCurrentCell(sprite_surface);
  SetBkColor(sprite_surface, kCyan);
  CopyFrame(mask_surface, sprite_surface, SRCCOPY);
  CopyFrame(frame_surface, mask_surface, SRCAND);
  SetTextColor(sprite_surface, kWhite);
  SetBkColor(sprite_surface, kBlack);
  CopyFrame(sprite_surface, mask_surface, SRCAND);
  CopyFrame(frame_surface, sprite_surface, SRCPAINT);
}

// A paint request is still answered while halted, so that a layer which
// repeats unanswered requests does not keep sending them.
void AnswerWithoutDrawing(HWND window) {
  PAINTSTRUCT paint;
  if (BeginPaint(window, &paint) != nullptr) EndPaint(window, &paint);
}

// The previous background is kept in the sprite surface while the screen
// is read at the new place; the overlap, which shows the window itself on
// the screen, is then taken from it.
void RefreshBackground(int32_t old_x, int32_t old_y) {
  CopyFrame(sprite_surface, background_surface, SRCCOPY);
  BitBlt(background_surface, 0, 0, frame_width, frame_height, screen_context, window_x, window_y,
         SRCCOPY);
  OverlapPatch patch;
  if (!FindOverlapPatch(window_x - old_x, window_y - old_y, frame_width, frame_height, patch)) {
    return;
  }
  BitBlt(background_surface, patch.target_x, patch.target_y, patch.width, patch.height,
         sprite_surface, patch.source_x, patch.source_y, SRCCOPY);
}

}  // namespace

// The painting is ended before a failed copy is reported, since the report
// destroys the window.
void PaintCatWindow(HWND window) {
  if (halted) {
    AnswerWithoutDrawing(window);
    return;
  }
  if (InComposite()) {
    ComposeOverBackground();
  } else {
    CopyCurrentCell(frame_surface);
  }
  PAINTSTRUCT paint;
  HDC target = BeginPaint(window, &paint);
  if (target == nullptr) {
    ReportFailure(window, "Fail to identify the window for painting");
    return;
  }
  const BOOL copied = BitBlt(target, 0, 0, frame_width, frame_height, frame_surface, 0, 0, SRCCOPY);
  EndPaint(window, &paint);
  if (!copied) ReportFailure(window, "Insufficient memory, fail to continue painting");
}

void HandleTick(HWND window) {
  if (halted) return;
  const int32_t old_x = window_x;
  const int32_t old_y = window_y;
  const int32_t old_image = current_image;
  const int32_t old_mirrored = current_mirrored;
  if (dragging) {
    AdvanceDragFrame();
  } else {
    TickStep();
  }
  const bool image_changed = current_image != old_image || current_mirrored != old_mirrored;
  if (!InComposite() && image_changed) ApplyImageRegion();
  if (image_changed || window_x != old_x || window_y != old_y) {
    MoveAndRepaint(window, old_x, old_y, 1);
  }
}

void MoveAndRepaint(HWND window, int32_t old_x, int32_t old_y, int repaint) {
  if (old_x == window_x && old_y == window_y) {
    if (!repaint) return;
    InvalidateRgn(window, nullptr, FALSE);
    UpdateWindow(window);
    return;
  }
  if (InComposite()) RefreshBackground(old_x, old_y);
  InvalidateRgn(window, nullptr, FALSE);
  MoveWindow(window, window_x, window_y, window_width, window_height, TRUE);
}
