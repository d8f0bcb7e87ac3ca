// Memory contexts, the display context, and what every context shares: the
// selected bitmap and the text and background colours.
#include <strings.h>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/bitmap_residency.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// No setter can return this as a previous colour it stored, since both mask colours to 24 bits.
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

GdiContext* NewContext(ContextKind target) {
  GdiContext* context = new GdiContext;
  context->target = target;
  RegisterGdiObject(context);
  return context;
}

// The stock bitmap starts out in every new memory context at once, so it never has a holder to
// clear.
void Release(GdiBitmap* bitmap) {
  if (bitmap != nullptr && !bitmap->stock) bitmap->holder = nullptr;
}

}  // namespace

HDC CreateCompatibleDC(HDC context) {
  if (FaultShouldFail("CreateCompatibleDC")) return nullptr;
  if (context != nullptr && LiveContext(context) == nullptr) return nullptr;
  GdiContext* memory = NewContext(ContextKind::kMemory);
  memory->bitmap = StockBitmap();
  return memory;
}

// The screen size is taken once, here; a later change of display mode does not reach this context.
HDC CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (FaultShouldFail("CreateDCA")) return nullptr;
  if (driver == nullptr || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  GdiContext* display = NewContext(ContextKind::kDisplay);
  display->width = GetSystemMetrics(SM_CXSCREEN);
  display->height = GetSystemMetrics(SM_CYSCREEN);
  return display;
}

BOOL DeleteDC(HDC context) {
  GdiContext* record = LiveContext(context);
  // A window's context goes back through ReleaseDC or EndPaint.
  if (record == nullptr || record->target == ContextKind::kWindow) return FALSE;
  // The bitmap outlives the context. Left alone, its holder would point at freed memory and
  // SelectObject would refuse it from then on.
  Release(record->bitmap);
  UnregisterGdiObject(record);
  delete record;
  return TRUE;
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
  GdiContext* record = LiveContext(context);
  GdiBitmap* bitmap = LiveBitmap(object);
  if (record == nullptr || bitmap == nullptr || record->target != ContextKind::kMemory) {
    return nullptr;
  }
  GdiBitmap* previous = record->bitmap;
  // This has to come before the holder check: a bitmap already selected here is held by this very
  // context and would be refused.
  if (bitmap == previous) return previous;
  if (bitmap->holder != nullptr) return nullptr;  // one context at a time, as on the platform
  // Nothing changes until every check has passed, so a refused call leaves the old bitmap selected
  // and held.
  Release(previous);
  if (!bitmap->stock) bitmap->holder = record;
  record->bitmap = bitmap;
  PictureSelected(*bitmap);
  return previous;
}

COLORREF SetBkColor(HDC context, COLORREF colour) {
  GdiContext* record = LiveContext(context);
  if (record == nullptr) return kInvalidColour;
  const COLORREF previous = record->background_colour;
  // The top byte is dropped: 0x02FF8040 is kept as 0xFF8040, and that is what the next call
  // returns.
  record->background_colour = colour & 0xFFFFFF;
  return previous;
}

COLORREF SetTextColor(HDC context, COLORREF colour) {
  GdiContext* record = LiveContext(context);
  if (record == nullptr) return kInvalidColour;
  const COLORREF previous = record->text_colour;
  record->text_colour = colour & 0xFFFFFF;
  return previous;
}
