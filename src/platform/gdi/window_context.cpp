// Contexts drawing into native windows. They are handed out on every paint,
// so freed records are kept for reuse with their pixel buffers: a paint
// allocates nothing once the first has run.
#include "platform/gdi/window_context.h"

#include <memory>
#include <vector>

#include "platform/gdi/gdi_objects.h"

namespace {

// Owns the freed records between uses. It works as a stack: the record freed last is the first one
// reused.
std::vector<std::unique_ptr<GdiContext>>& SpareContexts() {
  static std::vector<std::unique_ptr<GdiContext>> spare;
  return spare;
}

}  // namespace

HDC CreateWindowContext(HWND window, int width, int height) {
  std::vector<std::unique_ptr<GdiContext>>& spare = SpareContexts();
  GdiContext* context = nullptr;
  if (spare.empty()) {
    context = new GdiContext;
  } else {
    // release() must come before pop_back(): popping a pointer that still owned the record would
    // delete it.
    context = spare.back().release();
    spare.pop_back();
  }
  // A reused record still carries its last user's values, so these are set afresh each time. A
  // field added to the context needs a reset here too, unless it is meant to survive as scratch
  // does.
  context->target = ContextKind::kWindow;
  context->window = window;
  context->width = width > 0 ? width : 0;
  context->height = height > 0 ? height : 0;
  context->text_colour = 0x000000;
  context->background_colour = 0xFFFFFF;
  context->painting = false;
  RegisterGdiObject(context);
  return context;
}

HDC CreatePaintContext(HWND window, int width, int height, const RECT& area) {
  HDC context = CreateWindowContext(window, width, height);
  if (context == nullptr) return nullptr;
  // Set after the call above, which clears the flag on new and reused records alike.
  context->painting = true;
  context->paint_area = area;
  return context;
}

HWND WindowOfContext(HDC context) {
  const GdiContext* record = LiveContext(context);
  if (record == nullptr || record->target != ContextKind::kWindow) return nullptr;
  return record->window;
}

// Ownership passes back to the pool instead of the record being deleted, so its scratch buffer
// survives for the next CreateWindowContext.
int FreeWindowContext(HDC context) {
  GdiContext* record = LiveContext(context);
  if (record == nullptr || record->target != ContextKind::kWindow) return 0;
  UnregisterGdiObject(record);
  record->window = nullptr;
  SpareContexts().emplace_back(record);
  return 1;
}

void FreeSpareContextBuffers() {
  for (const std::unique_ptr<GdiContext>& context : SpareContexts()) {
    // Swapping with an empty temporary releases the capacity, which clear() would keep. The
    // records themselves stay in the pool, and contexts still in use are not touched.
    std::vector<uint32_t>().swap(context->scratch);
  }
}
