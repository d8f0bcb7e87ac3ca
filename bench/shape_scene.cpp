#include "shape_scene.h"

#include <cstdlib>

#include "base/shared_state.h"
#include "platform/winapi.h"
#include "render/mask_sheet.h"
#include "render/surfaces.h"

namespace {

constexpr WORD kMaskSheet = 107;  // the mask sheet's resource, as render/surfaces.cpp loads it

struct MonochromeInfo {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[2];
};

}  // namespace

int LoadBuiltinMask() {
  HBITMAP sheet = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kMaskSheet));
  BITMAP size{};
  if (sheet == nullptr || GetObjectA(sheet, sizeof size, &size) == 0) return 0;
  mask_width = size.bmWidth;
  mask_height = size.bmHeight;
  mask_columns = mask_width / SheetCellWidth();
  mask_rows = mask_height / SheetCellHeight();
  mask_stride = MaskStride(mask_width);
  mask_bits = static_cast<uint8_t*>(
      std::calloc(static_cast<size_t>(mask_stride), static_cast<size_t>(mask_height)));
  MonochromeInfo info{};
  info.bmiHeader = {sizeof info.bmiHeader, mask_width, mask_height, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  const int read = mask_bits != nullptr &&
                   GetDIBits(nullptr, sheet, 0, static_cast<UINT>(mask_height), mask_bits,
                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != 0;
  const RGBQUAD& first = info.bmiColors[0];
  mask_inverted = first.rgbBlue != 0 || first.rgbGreen != 0 || first.rgbRed != 0 ? 1 : 0;
  DeleteObject(sheet);
  return read;
}

void FreeBuiltinMask() {
  std::free(mask_bits);
  mask_bits = nullptr;
}

// There is no window here. A shape is taken as a window takes it, the one
// before it released; a failure's box (the box sink drops it) has no
// window to end. The shapes link the display mode's choice, which sits
// beside the surfaces: their window calls are never made here, and fail.
BOOL DestroyWindow(HWND) { return FALSE; }
HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  *enabled = FALSE;
  return 0;
}
int GetSystemMetrics(int) { return 0; }
HDC GetWindowDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 0; }
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }
HMENU LoadMenuA(HINSTANCE, LPCSTR) { return nullptr; }
HMENU GetSubMenu(HMENU, int) { return nullptr; }
BOOL DestroyMenu(HMENU) { return FALSE; }

int SetWindowRgn(HWND, HRGN region, BOOL) {
  static HRGN held = nullptr;
  if (held != nullptr) DeleteObject(held);
  held = region;
  return 1;
}
