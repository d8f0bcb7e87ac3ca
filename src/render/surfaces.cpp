/*
 * Creates and releases the GDI contexts, bitmaps, mask bits and menu that painting and the window
 * shapes work from. CreateSurfaces first asks whether the desktop composites, because DrawingMode
 * depends on the answer and decides which set is made: background, sprite, mask and screen
 * contexts for Composite, or the mask sheet and its bits for the other modes. Both sets share the
 * frame and the colour sheet. A step that fails ends the start with 0 and leaves what was already
 * made in the globals, which begin as null, so DestroySurfaces can release a partial set.
 */
#include "render/surfaces.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/failure.h"
#include "base/shared_state.h"
#include "render/character.h"
#include "render/regions.h"
#include "script/action_model.h"
#include "settings/settings.h"

HDC frame_surface = nullptr;
HDC sheet_surface = nullptr;
HDC background_surface = nullptr;
HDC sprite_surface = nullptr;
HDC mask_surface = nullptr;
HDC screen_context = nullptr;
HDC mask_sheet_surface = nullptr;

int32_t sheet_columns = 0;
int32_t sheet_rows = 0;

namespace {

constexpr WORD kColourSheet = 103;
constexpr WORD kMenu = 105;
constexpr WORD kMaskSheet = 107;
constexpr WORD kDragCursor = 109;

constexpr char kNoWindowContext[] = "Fail to identify the window device context";
constexpr char kNoCursor[] = "Fail to load the cursor image";
constexpr char kNoContext[] = "Fail to create the window device context";
constexpr char kNoPicture[] = "Insufficient memory to create bitmap image";
constexpr char kNoSheet[] = "Insufficient memory to load bitmap image";
constexpr char kSmallSheet[] = "Unexpected error: Data error in bitmap image";
constexpr char kNoMenu[] = "Insufficient memory to load pop-up menu";

// The pictures held by the surfaces.
HBITMAP frame_picture = nullptr;
HBITMAP colour_sheet = nullptr;
HBITMAP background_picture = nullptr;
HBITMAP sprite_picture = nullptr;
HBITMAP mask_picture = nullptr;
HBITMAP mask_sheet = nullptr;
HMENU loaded_menu = nullptr;  // owns popup_menu

// The colour table a 1-bit read yields, beside its header.
struct MonochromeInfo {
  // GetDIBits writes the colour table straight after the header, and a 1-bit picture has two
  // entries where BITMAPINFO declares room for one.
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[2];
};

// Set once at the start of CreateSurfaces; until then DrawingMode returns the configured mode
// unchanged.
bool desktop_composites = false;

bool InComposite() { return DrawingMode() == Composite; }

bool AskWhetherTheDesktopComposites() {
  BOOL enabled = FALSE;
  return DwmIsCompositionEnabled(&enabled) == S_OK && enabled;
}

int Fail(const char* text) {
  ReportFailure(nullptr, text);
  return 0;
}

bool CreateModeContexts(HDC window_context) {
  if (!InComposite()) {
    mask_sheet_surface = CreateCompatibleDC(window_context);
    return mask_sheet_surface != nullptr;
  }
  // The chain stops at the first context that fails. The last one covers the whole screen, so
  // RefreshBackground can read from it at the window's screen position.
  return (background_surface = CreateCompatibleDC(window_context)) != nullptr &&
         (sprite_surface = CreateCompatibleDC(window_context)) != nullptr &&
         (mask_surface = CreateCompatibleDC(window_context)) != nullptr &&
         (screen_context = CreateDCA("DISPLAY", nullptr, nullptr, nullptr)) != nullptr;
}

int CreateCompositePictures(HDC window_context) {
  background_picture = CreateCompatibleBitmap(window_context, frame_width, frame_height);
  if (background_picture == nullptr) return Fail(kNoPicture);
  sprite_picture = CreateCompatibleBitmap(window_context, frame_width, frame_height);
  if (sprite_picture == nullptr) return Fail(kNoPicture);
  // One bit per pixel: a copy from a colour surface sets the pixels that match the source's
  // background colour and clears the others, which is how ComposeOverBackground separates cyan
  // from the cat.
  mask_picture = CreateBitmap(frame_width, frame_height, 1, 1, nullptr);
  if (mask_picture == nullptr) return Fail(kNoPicture);
  SelectObject(background_surface, background_picture);
  SelectObject(sprite_surface, sprite_picture);
  SelectObject(mask_surface, mask_picture);
  return 1;
}

// A character's sheet, taken over, or the resource; with its size. False
// when either is missing.
bool LoadSheet(WORD number, HBITMAP& sheet, BITMAP& size) {
  // A reference, so that clearing it below empties the character's own variable: the handle then
  // has one holder here, released by DestroySurfaces.
  HBITMAP& own = number == kColourSheet ? character_sheet : character_mask;
  sheet = own != nullptr ? own : LoadBitmapA(module_instance, MAKEINTRESOURCEA(number));
  own = nullptr;
  return sheet != nullptr && GetObjectA(sheet, sizeof size, &size) != 0;
}

bool HoldsEveryImage(int32_t columns, int32_t rows) {
  // The callers' divisions drop partial cells: a sheet 100 pixels wide with 32-pixel cells has 3
  // columns, and the last 4 pixels are not counted.
  return columns * rows >= animation_context->image_count;
}

// A failed read would leave every image without an opaque pixel, so it is
// reported as the load's failure.
bool ReadMaskBits(HDC window_context) {
  MonochromeInfo info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = mask_width;
  // A positive height asks for the rows bottom-up, the order in which the mask readers step
  // through them.
  info.bmiHeader.biHeight = mask_height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 1;
  info.bmiHeader.biCompression = BI_RGB;
  const UINT lines = static_cast<UINT>(mask_height);
  if (GetDIBits(window_context, mask_sheet, 0, lines, mask_bits,
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == 0) {
    return false;
  }
  const RGBQUAD& first = info.bmiColors[0];
  // A 0 bit selects entry 0, so when that entry is not black the 0 bits are the opaque ones.
  mask_inverted = first.rgbBlue != 0 || first.rgbGreen != 0 || first.rgbRed != 0 ? 1 : 0;
  return true;
}

int LoadMaskSheet(HDC window_context) {
  BITMAP size{};
  if (!LoadSheet(kMaskSheet, mask_sheet, size)) return Fail(kNoSheet);
  mask_width = size.bmWidth;
  mask_height = size.bmHeight;
  mask_columns = mask_width / SheetCellWidth();
  mask_rows = mask_height / SheetCellHeight();
  if (!HoldsEveryImage(mask_columns, mask_rows)) return Fail(kSmallSheet);
  // GetDIBits pads each row to a multiple of four bytes, and the buffer must match: 100 pixels
  // need 13 bytes, so the stride is 16.
  mask_stride = MaskStride(mask_width);
  const size_t bytes = static_cast<size_t>(mask_stride) * static_cast<size_t>(mask_height);
  mask_bits = static_cast<uint8_t*>(AllocOrQuit(bytes));
  // No Fail here, since the allocation failure has already been reported.
  if (mask_bits == nullptr) return 0;
  std::memset(mask_bits, 0, bytes);
  if (!ReadMaskBits(window_context)) return Fail(kNoSheet);
  // Selected only after the read, because GetDIBits requires a bitmap that is not selected into a
  // context.
  SelectObject(mask_sheet_surface, mask_sheet);
  return 1;
}

int LoadColourSheet() {
  BITMAP size{};
  if (!LoadSheet(kColourSheet, colour_sheet, size)) return Fail(kNoSheet);
  sheet_columns = size.bmWidth / SheetCellWidth();
  sheet_rows = size.bmHeight / SheetCellHeight();
  if (!HoldsEveryImage(sheet_columns, sheet_rows)) return Fail(kSmallSheet);
  return 1;
}

int LoadPopupMenu() {
  loaded_menu = LoadMenuA(module_instance, MAKEINTRESOURCEA(kMenu));
  popup_menu = loaded_menu != nullptr ? GetSubMenu(loaded_menu, 0) : nullptr;
  return popup_menu != nullptr ? 1 : Fail(kNoMenu);
}

// Steps 2 to 9, between getting the window's context and releasing it.
int CreateWithWindowContext(HDC window_context) {
  // A cursor loaded this way is shared and belongs to the system, so DestroySurfaces does not
  // release it.
  drag_cursor = LoadCursorA(module_instance, MAKEINTRESOURCEA(kDragCursor));
  if (drag_cursor == nullptr) return Fail(kNoCursor);
  if (!CreateModeContexts(window_context)) return Fail(kNoContext);
  if ((frame_surface = CreateCompatibleDC(window_context)) == nullptr ||
      (sheet_surface = CreateCompatibleDC(window_context)) == nullptr) {
    return Fail(kNoContext);
  }
  // Needs the contexts made above: both branches select their bitmaps into them.
  if (InComposite() ? !CreateCompositePictures(window_context) : !LoadMaskSheet(window_context)) {
    return 0;
  }
  frame_picture = CreateCompatibleBitmap(window_context, frame_width, frame_height);
  if (frame_picture == nullptr) return Fail(kNoPicture);
  if (!LoadColourSheet()) return 0;
  SelectObject(frame_surface, frame_picture);
  SelectObject(sheet_surface, colour_sheet);
  return 1;
}

void ReleaseContext(HDC& context) {
  if (context != nullptr) DeleteDC(context);
  context = nullptr;
}

void ReleasePicture(HBITMAP& picture) {
  if (picture != nullptr) DeleteObject(picture);
  picture = nullptr;
}

}  // namespace

DisplayMode DrawingMode() {
  const auto mode = static_cast<DisplayMode>(active_settings.mode);
  // Composite turns into RegionCache on a compositing desktop; the other modes pass through
  // unchanged.
  return mode == Composite && desktop_composites ? RegionCache : mode;
}

// The window's context is released after a failure too, so that a failed
// start leaves nothing of it behind.
int CreateSurfaces(HWND window) {
  // Must come before the first InComposite call, or contexts and pictures would be chosen for the
  // wrong mode.
  desktop_composites = AskWhetherTheDesktopComposites();
  HDC window_context = GetWindowDC(window);
  if (window_context == nullptr) return Fail(kNoWindowContext);
  const int created = CreateWithWindowContext(window_context);
  ReleaseDC(window, window_context);
  return created ? LoadPopupMenu() : 0;
}

// Contexts first, so that no picture is released while one still holds it.
void DestroySurfaces() {
  for (HDC* context : {&sheet_surface, &frame_surface, &background_surface, &sprite_surface,
                       &mask_surface, &screen_context, &mask_sheet_surface}) {
    ReleaseContext(*context);
  }
  for (HBITMAP* picture : {&colour_sheet, &frame_picture, &background_picture, &sprite_picture,
                           &mask_picture, &mask_sheet}) {
    ReleasePicture(*picture);
  }
  ReleaseCharacterSheets();
  // Walks as many cache entries as animation_context counts images, so that must still exist with
  // the count the caches were made for.
  ReleaseRegionCaches();
  std::free(mask_bits);
  mask_bits = nullptr;
  if (loaded_menu != nullptr) DestroyMenu(loaded_menu);
  // Cleared along with popup_menu, which is a submenu destroyed together with its parent.
  loaded_menu = nullptr;
  popup_menu = nullptr;
}
