#include "platform/x11/cursors.h"

// Cursors and icons from our resources, and which cursor is on show.
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <array>
#include <span>

#include "platform/fault/fault_injection.h"
#include "platform/gdi/icon_file.h"
#include "platform/x11/bitmap_order.h"
#include "platform/x11/mouse_capture.h"
#include "platform/x11/native_window.h"
#include "platform/x11/window_classes.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

CursorSet& Cursors() { return Layer().cursors; }

std::vector<std::unique_ptr<NativeCursor>>& Loaded() { return Cursors().loaded; }

int ResourceNumber(LPCSTR name) {
  auto value = reinterpret_cast<uintptr_t>(name);
  return value != 0 && value < 0x10000 ? static_cast<int>(value) : 0;
}

NativeCursor* FindLoaded(ResourceType type, int number) {
  for (const auto& record : Loaded()) {
    if (record->type == type && record->number == number) return record.get();
  }
  return nullptr;
}

NativeCursor* Keep(ResourceType type, int number) {
  auto record = std::make_unique<NativeCursor>();
  record->number = number;
  record->type = type;
  Loaded().push_back(std::move(record));
  return Loaded().back().get();
}

// A resource's pictures are read only now and then: the file's pages may
// go again once it is decoded.
bool ReadCursor(int number, CursorImage& image) {
  const bool read = ReadCursorFile(FindResourceData(kCursorGroupResource, number), image) != 0;
  ReleaseResourceData();
  return read;
}

bool ReadIcons(int number, std::vector<IconImage>& images) {
  const bool read = ReadIconFile(FindResourceData(kIconGroupResource, number), images) != 0;
  ReleaseResourceData();
  return read;
}

// X bitmaps in the XBM layout: rows of whole bytes, leftmost pixel in the
// lowest bit.
using CursorBits = std::array<char, kCursorSide * kCursorSide / 8>;

void SetBit(CursorBits& bits, int index) {
  bits[index / 8] = static_cast<char>(bits[index / 8] | (1 << (index % 8)));
}

// Black and white show as such; the screen-inverting pixels show black, as
// X cursors cannot invert.
void CursorPlanes(const CursorImage& image, CursorBits& source, CursorBits& mask) {
  source.fill(0);
  mask.fill(0);
  for (int i = 0; i < kCursorSide * kCursorSide; ++i) {
    bool and_bit = image.and_mask[i] != 0;
    bool xor_bit = image.xor_bits[i] != 0;
    if (!and_bit && xor_bit) SetBit(source, i);
    if (!and_bit || xor_bit) SetBit(mask, i);
  }
}

BitmapOrder ServerBitmapOrder(const xcb_setup_t& setup) {
  return {setup.bitmap_format_bit_order == XCB_IMAGE_ORDER_MSB_FIRST,
          setup.image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
          setup.bitmap_format_scanline_unit / 8};
}

// A 1-bit pixmap holding `bits`. Made and filled through XCB, not Xlib:
// Xlib loads its cursor-theme library on the first 1-bit pixmap, bitmap
// image or pixmap cursor that goes through it, and two more with it, a
// tenth of a running cat's memory. Rows of 32 pixels suit every scanline
// unit and pad a server may have.
xcb_pixmap_t BitmapPixmap(X11Connection& x, xcb_connection_t* connection, CursorBits bits) {
  std::span<uint8_t> rows(reinterpret_cast<uint8_t*>(bits.data()), bits.size());
  ToServerBitmapOrder(rows, ServerBitmapOrder(*xcb_get_setup(connection)));
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  xcb_create_pixmap(connection, 1, pixmap, static_cast<xcb_drawable_t>(x.root), kCursorSide,
                    kCursorSide);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  // A bitmap image draws its 1s in the foreground, its 0s in the background.
  const uint32_t colours[] = {1, 0};
  xcb_create_gc(connection, gc, pixmap, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND, colours);
  xcb_put_image(connection, XCB_IMAGE_FORMAT_XY_BITMAP, pixmap, gc, kCursorSide, kCursorSide, 0, 0,
                0, 1, static_cast<uint32_t>(rows.size()), rows.data());
  xcb_free_gc(connection, gc);
  return pixmap;
}

Cursor MakeXCursor(X11Connection& x, int number) {
  CursorImage image;
  if (!ReadCursor(number, image)) return 0;
  CursorBits source, mask;
  CursorPlanes(image, source, mask);
  xcb_connection_t* connection = XGetXCBConnection(x.display);
  const xcb_pixmap_t source_map = BitmapPixmap(x, connection, source);
  const xcb_pixmap_t mask_map = BitmapPixmap(x, connection, mask);
  const xcb_cursor_t cursor = xcb_generate_id(connection);
  // White where the source is 1, black where it is 0, inside the mask.
  xcb_create_cursor(connection, cursor, source_map, mask_map, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0,
                    static_cast<uint16_t>(image.hot_x), static_cast<uint16_t>(image.hot_y));
  xcb_free_pixmap(connection, source_map);
  xcb_free_pixmap(connection, mask_map);
  return cursor;
}

void ShowCursor(HCURSOR cursor) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  if (LiveWindow(CapturedWindow()) != nullptr) {
    XChangeActivePointerGrab(x->display, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                             XCursorOf(cursor), x->last_event_time);
  } else if (Cursors().pointer_window != nullptr) {
    XDefineCursor(x->display, Cursors().pointer_window->xid, XCursorOf(cursor));
  }
  SendNow(*x);
}

HCURSOR ClassCursor(const NativeWindow& window) {
  return window.window_class ? window.window_class->cursor : nullptr;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  int number = ResourceNumber(name);
  if (FaultShouldFailResource("LoadCursorA", number)) return nullptr;
  if (NativeCursor* loaded = FindLoaded(kCursorGroupResource, number)) return loaded;
  CursorImage image;  // read to refuse a resource that is not a cursor
  if (number == 0 || !ReadCursor(number, image)) return nullptr;
  return Keep(kCursorGroupResource, number);
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  int number = ResourceNumber(name);
  if (NativeCursor* loaded = FindLoaded(kIconGroupResource, number)) return loaded;
  std::vector<IconImage> images;  // the same for an icon
  if (number == 0 || !ReadIcons(number, images)) return nullptr;
  return Keep(kIconGroupResource, number);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = Cursors().current;
  Cursors().current = cursor;
  if (cursor != previous) ShowCursor(cursor);
  return previous;
}

Cursor XCursorOf(HCURSOR cursor) {
  X11Connection* x = X11IfOpen();
  if (cursor == nullptr || x == nullptr || cursor->type != kCursorGroupResource) return 0;
  if (cursor->xcursor == 0) cursor->xcursor = MakeXCursor(*x, cursor->number);
  return cursor->xcursor;
}

void DefineClassCursor(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  if (x != nullptr && ClassCursor(window) != nullptr) {
    XDefineCursor(x->display, window.xid, XCursorOf(ClassCursor(window)));
    SendNow(*x);
  }
}

void PointerEntered(NativeWindow& window) {
  Cursors().pointer_window = &window;
  PointerMovedOver(window);
}

void PointerLeft(NativeWindow& window) {
  if (Cursors().pointer_window == &window) Cursors().pointer_window = nullptr;
}

void PointerMovedOver(NativeWindow& window) {
  HCURSOR class_cursor = ClassCursor(window);
  if (CapturedWindow() != nullptr || class_cursor == nullptr || Cursors().current == class_cursor) {
    return;
  }
  Cursors().current = class_cursor;
  X11Connection* x = X11IfOpen();
  if (x == nullptr) return;
  XDefineCursor(x->display, window.xid, XCursorOf(class_cursor));
  SendNow(*x);
}

void ForgetPointerWindow(NativeWindow& window) { PointerLeft(window); }

// _NET_WM_ICON: each image as width, height and its pixels in ARGB, one
// 32-bit value per long as Xlib wants format-32 data.
void ApplyClassIcon(NativeWindow& window) {
  X11Connection* x = X11IfOpen();
  HICON icon = window.window_class ? window.window_class->icon : nullptr;
  std::vector<IconImage> images;
  if (x == nullptr || icon == nullptr || icon->type != kIconGroupResource ||
      !ReadIcons(icon->number, images)) {
    return;
  }
  // Sized once: grown a pixel at a time it would pass through twice the
  // room, at every window's creation.
  size_t longs = 0;
  for (const IconImage& image : images) {
    longs += 2 + static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  }
  std::vector<unsigned long> data;
  data.reserve(longs);
  for (const IconImage& image : images) {
    data.push_back(static_cast<unsigned long>(image.width));
    data.push_back(static_cast<unsigned long>(image.height));
    size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count && i < image.colors.size(); ++i) {
      bool transparent = i < image.and_mask.size() && image.and_mask[i] != 0;
      data.push_back(transparent ? 0 : 0xFF000000u | image.colors[i]);
    }
  }
  XChangeProperty(x->display, window.xid, x->atoms.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}
