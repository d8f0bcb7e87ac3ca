#include "platform/gdi/server_routes.h"

#include "platform/gdi/bitmap_residency.h"

namespace {

// The source's pixels a copy reads made current on the server. (Memory
// gives back pixels it had again for a read when the read is done, so a
// copy from a current twin has nothing to do here.)
bool SourceAreaTwin(GdiBitmap& source, const ServerCopyOp& copy) {
  const int width = copy.source_width < 0 ? -copy.source_width : copy.source_width;
  const int left = copy.source_width < 0 ? copy.source_x - width + 1 : copy.source_x;
  return MakeTwinAreaCurrent(source, left, copy.source_y, width, copy.source_height);
}

// Every copy asks, and a current twin, the usual case, costs no call.
[[gnu::always_inline]] inline bool SourceTwin(GdiBitmap& source, const ServerCopyOp& copy) {
  return source.twin_current || SourceAreaTwin(source, copy);
}

bool CoversWhole(const GdiBitmap& bitmap, const ServerCopyOp& copy) {
  return copy.x == 0 && copy.y == 0 && copy.width == bitmap.width && copy.height == bitmap.height;
}

// The target's twin made current for the copy; when it is to be
// overwritten whole, without sending what memory holds.
bool StaleTargetTwin(GdiBitmap& target, const ServerCopyOp& copy, bool& fresh) {
  const bool overwritten = copy.op == RasterOp::kCopy && CoversWhole(target, copy);
  fresh = overwritten;
  return MakeTwinCurrent(target, !overwritten);
}

[[gnu::always_inline]] inline bool TargetTwin(GdiBitmap& target, const ServerCopyOp& copy,
                                              bool& fresh) {
  fresh = false;
  return target.twin_current || StaleTargetTwin(target, copy, fresh);
}

// The copy sent; on failure a twin never filled is not current.
bool Send(GdiBitmap& target, const ServerCopyOp& copy, bool fresh) {
  if (ServerCopy(copy)) return true;
  if (fresh) target.twin_current = false;
  return false;
}

// Colour to 1 bit: a pixel of the source's background gives 1. The server
// cannot compare colours, so the copy is made from a key mask of pixels in
// memory: the source's own, or those its twin was copied from, with the
// same geometry. Only the whole source, copied, is taken.
bool KeyedOnServer(GdiBitmap& target, GdiBitmap& source, uint32_t key, ServerCopyOp copy) {
  if (copy.op != RasterOp::kCopy || copy.source_x != 0 || copy.source_y != 0 ||
      copy.width != source.width || copy.height != source.height) {
    return false;
  }
  GdiBitmap* base = source.memory_current ? &source : OriginSource(source);
  if (base == nullptr) return false;
  GdiBitmap* mask = KeyMask(*base, key);
  if (mask == nullptr) return false;
  if (base != &source) {
    const BitmapOrigin& origin = source.origin;
    copy.source_x = origin.x;
    copy.source_y = origin.y;
    copy.source_width = origin.width;
    copy.source_height = origin.height;
  }
  if (!SourceTwin(*mask, copy)) return false;
  bool fresh = false;
  if (!TargetTwin(target, copy, fresh)) return false;
  copy.target = target.twin;
  copy.source = mask->twin;
  copy.source_bits = true;
  if (!Send(target, copy, fresh)) return false;
  WroteTwin(target);
  return true;
}

}  // namespace

bool DrawOnServer(GdiContext& target, GdiContext& source, ServerCopyOp& copy) {
  GdiBitmap& to = *target.bitmap;
  GdiBitmap& from = *source.bitmap;
  if (to.stock || from.stock || !ServerDraws()) return false;
  copy.target_bits = to.bits_per_pixel == 1;
  copy.source_bits = from.bits_per_pixel == 1;
  // Only a 1-bit source is drawn in colours: most copies need none.
  if (copy.source_bits) {
    copy.text = ScreenColour(target.text_colour);
    copy.background = ScreenColour(target.background_colour);
  }
  if (copy.target_bits && !copy.source_bits) {
    return KeyedOnServer(to, from, ScreenColour(source.background_colour), copy);
  }
  if (!SourceTwin(from, copy)) return false;
  bool fresh = false;
  if (!TargetTwin(to, copy, fresh)) return false;
  copy.target = to.twin;
  copy.source = from.twin;
  if (!Send(to, copy, fresh)) return false;
  // What the whole target now is can be retraced to pixels in memory.
  const bool traceable = &to != &from && copy.op == RasterOp::kCopy && CoversWhole(to, copy) &&
                         !copy.source_bits && from.memory_current;
  WroteTwin(to);
  if (traceable) {
    to.origin = {&from,         from.version,      copy.source_x,
                 copy.source_y, copy.source_width, copy.source_height};
  }
  return true;
}

bool CopyToWindowOnServer(GdiContext& target, GdiContext& source, int x, int y, int width,
                          int height, int source_x, int source_y, RasterOp op) {
  const GdiBitmap& from = *source.bitmap;
  if (op != RasterOp::kCopy || from.bits_per_pixel == 1 || !from.twin_current || !ServerDraws()) {
    return false;
  }
  return ServerCopyToWindow(target.window, x, y, width, height, from.twin, source_x, source_y);
}

ServerResult ReadScreenOnServer(GdiContext& target, int x, int y, int width, int height,
                                int screen_x, int screen_y, RasterOp op) {
  GdiBitmap& to = *target.bitmap;
  if (op != RasterOp::kCopy || to.bits_per_pixel == 1 || to.stock || !ServerDraws()) {
    return ServerResult::kNotHere;
  }
  ServerCopyOp area;
  area.x = x;
  area.y = y;
  area.width = width;
  area.height = height;
  bool fresh = false;
  if (!TargetTwin(to, area, fresh)) return ServerResult::kNotHere;
  const ServerResult read = ServerReadScreen(to.twin, x, y, width, height, screen_x, screen_y);
  if (read == ServerResult::kDone) {
    WroteTwin(to);
  } else if (fresh) {
    to.twin_current = false;
  }
  return read;
}

void BeforeMemoryCopy(GdiContext& target, GdiContext& source, bool overwrites_target) {
  if (source.target == ContextKind::kMemory) MakeMemoryCurrent(*source.bitmap);
  if (target.target != ContextKind::kMemory) return;
  if (overwrites_target) {
    MemoryOverwritten(*target.bitmap);  // what it held is of no use
  } else {
    MakeMemoryCurrent(*target.bitmap);
  }
}

void AfterMemoryCopy(GdiContext& target) {
  if (target.target == ContextKind::kMemory && !target.bitmap->stock) WroteMemory(*target.bitmap);
}
