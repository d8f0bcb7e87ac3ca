// The floor of the cat's cost on X11: a 50x50 shaped window set up as the
// cat's is, doing what the RegionCache display mode does on each tick, with
// nothing else. The pictures reach the server once at start-up (the colour
// sheet, its mirrored twin and one 1-bit mask per cell and facing, the
// window mapped as soon as its first shape is there); a tick
// then walks to the next cell and place and sends one shape request, one copy
// and one move in one write, and the loop sleeps in one poll() until the
// next tick, reading the connection only when it is readable.
//   tazu-floor [TICKS]   TICKS ticks, then exit (default: until killed)
// TAZU_FLOOR_TIMER sets the tick in milliseconds (default 125).
#include <malloc.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/gdi/dib_file.h"
#include "platform/resources/resource_table.h"

namespace {

constexpr int kCell = 50;
constexpr int kColumns = 10;
constexpr int kCells = 170;
constexpr int kColourSheet = 103;
constexpr int kMaskSheet = 107;
// The walk: images 5 to 10 of the sheet, a step of 5 pixels a tick, as the
// built-in script walks.
constexpr int kFirstWalkCell = 4;
constexpr int kWalkCells = 6;
constexpr int kStep = 5;

struct Floor {
  xcb_connection_t* c = nullptr;
  xcb_screen_t* screen = nullptr;
  xcb_window_t window = 0;
  xcb_gcontext_t gc = 0;
  xcb_pixmap_t sheets[2] = {};         // as drawn, and every cell mirrored
  xcb_pixmap_t masks[2][kCells] = {};  // the same, 1 bit a pixel, per cell
  bool exposed = false;
  int frame = 0, x = 0, y = 0, facing = 0;  // facing 0 walks left, as drawn
};

constexpr int kSheetWidth = kColumns * kCell;
constexpr int kSheetHeight = (kCells + kColumns - 1) / kColumns * kCell;

// A sheet's file among the program's resources: its header and colours
// read through the program's own reader, its pixels left where they are.
struct SheetFile {
  DibInfo info;
  std::vector<uint32_t> palette;
  std::span<const uint8_t> pixels;
};

int OpenSheet(int number, uint16_t bits_per_pixel, uint32_t compression, SheetFile& file) {
  std::span<const uint8_t> bytes = FindResourceData(kBitmapResource, number);
  constexpr size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader || !ReadDibInfo(bytes.subspan(kFileHeader), file.info)) return 0;
  const DibInfo& info = file.info;
  const uint32_t offset = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | uint32_t{bytes[13]} << 24;
  if (info.width != kSheetWidth || info.height != kSheetHeight || offset > bytes.size() ||
      info.bits_per_pixel != bits_per_pixel || info.compression != compression) {
    return 0;
  }
  const uint32_t colours = info.colors_used != 0 ? info.colors_used : 1u << bits_per_pixel;
  if (kFileHeader + info.header_bytes > bytes.size() ||
      !ReadDibPalette(bytes.subspan(kFileHeader + info.header_bytes), colours, file.palette)) {
    return 0;
  }
  file.pixels = bytes.subspan(offset);
  return 1;
}

// 4-bit run-length pixels (rows bottom-up) as a byte a pixel, rows top-down:
// a lean decoder of its own, since the floor's start-up is measured too.
int DecodeRunLength4(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  out.assign(static_cast<size_t>(kSheetWidth) * kSheetHeight, 0);
  int x = 0, row = 0;
  auto put = [&](uint8_t index) {
    if (x < kSheetWidth && row < kSheetHeight) {
      out[static_cast<size_t>(kSheetHeight - 1 - row) * kSheetWidth + x] = index;
    }
    ++x;
  };
  for (size_t i = 0; i + 1 < in.size();) {
    const uint8_t count = in[i], value = in[i + 1];
    i += 2;
    if (count != 0) {  // a run of two alternating colours
      for (int k = 0; k < count; ++k) put(k % 2 ? value & 15 : value >> 4);
    } else if (value == 0) {  // end of row
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      return 1;
    } else if (value == 2) {  // a jump
      if (i + 1 >= in.size()) return 0;
      x += in[i];
      row += in[i + 1];
      i += 2;
    } else {  // `value` pixels as they are, padded to 16 bits
      const size_t bytes = (value + 1u) / 2;
      if (i + bytes > in.size()) return 0;
      for (int k = 0; k < value; ++k) put(k % 2 ? in[i + k / 2] & 15 : in[i + k / 2] >> 4);
      i += (bytes + 1) & ~size_t{1};
    }
  }
  return 0;
}

// The twin of `from` with every cell mirrored, made on the server one
// column of cells at a time: the pictures cross the connection once.
xcb_pixmap_t MirroredTwin(Floor& f, xcb_pixmap_t from, uint8_t depth, xcb_gcontext_t gc) {
  xcb_pixmap_t twin = xcb_generate_id(f.c);
  xcb_create_pixmap(f.c, depth, twin, f.window, kSheetWidth, kSheetHeight);
  for (int x = 0; x < kSheetWidth; ++x) {
    const int mirrored = x / kCell * kCell + kCell - 1 - x % kCell;
    xcb_copy_area(f.c, from, twin, gc, static_cast<int16_t>(x), 0, static_cast<int16_t>(mirrored),
                  0, 1, kSheetHeight);
  }
  return twin;
}

// The colour sheet in bands of a row of cells, each band one request well
// under the core protocol's largest; pixels as a 24-bit TrueColor root at
// 32 bits a pixel takes them.
void UploadColours(Floor& f, const std::vector<uint8_t>& indices,
                   const std::vector<uint32_t>& palette) {
  std::vector<uint32_t> band(static_cast<size_t>(kSheetWidth) * kCell);
  f.sheets[0] = xcb_generate_id(f.c);
  xcb_create_pixmap(f.c, f.screen->root_depth, f.sheets[0], f.window, kSheetWidth, kSheetHeight);
  for (int top = 0; top < kSheetHeight; top += kCell) {
    for (int y = 0; y < kCell; ++y) {
      const uint8_t* row = &indices[static_cast<size_t>(top + y) * kSheetWidth];
      uint32_t* pixels = &band[static_cast<size_t>(y) * kSheetWidth];
      for (int x = 0; x < kSheetWidth; ++x) {
        pixels[x] = row[x] < palette.size() ? palette[row[x]] & 0xFFFFFF : 0;
      }
    }
    xcb_put_image(f.c, XCB_IMAGE_FORMAT_Z_PIXMAP, f.sheets[0], f.gc, kSheetWidth, kCell, 0,
                  static_cast<int16_t>(top), 0, f.screen->root_depth,
                  static_cast<uint32_t>(band.size() * 4),
                  reinterpret_cast<const uint8_t*>(band.data()));
  }
  f.sheets[1] = MirroredTwin(f, f.sheets[0], f.screen->root_depth, f.gc);
}

uint8_t ReversedBits(uint8_t byte) {
  uint8_t reversed = 0;
  for (int bit = 0; bit < 8; ++bit)
    reversed |= static_cast<uint8_t>((byte >> bit & 1) << (7 - bit));
  return reversed;
}

// The mask sheet as one bitmap, 1 where the cat is (a set bit, unless the
// file's first colour is not black), its mirrored twin, and from the two one
// bitmap per cell and facing, all cut on the server. The file's rows are
// already padded to 32 bits, as the server's are.
int UploadMasks(Floor& f, const SheetFile& mask, bool msb_first) {
  constexpr int kStride = (kSheetWidth + 31) / 32 * 4;
  if (mask.pixels.size() < static_cast<size_t>(kStride) * kSheetHeight) return 0;
  std::vector<uint8_t> bits(static_cast<size_t>(kStride) * kSheetHeight);
  const uint8_t flip = (mask.palette[0] & 0xFFFFFF) != 0 ? 0xFF : 0;
  for (int y = 0; y < kSheetHeight; ++y) {
    const uint8_t* from = &mask.pixels[static_cast<size_t>(kSheetHeight - 1 - y) * kStride];
    uint8_t* to = &bits[static_cast<size_t>(y) * kStride];
    for (int i = 0; i < kStride; ++i) {
      const uint8_t byte = from[i] ^ flip;
      to[i] = msb_first ? byte : ReversedBits(byte);
    }
  }
  xcb_pixmap_t sheets[2] = {xcb_generate_id(f.c)};
  xcb_create_pixmap(f.c, 1, sheets[0], f.window, kSheetWidth, kSheetHeight);
  const uint32_t no_exposures = 0;
  xcb_gcontext_t gc = xcb_generate_id(f.c);
  xcb_create_gc(f.c, gc, sheets[0], XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
  xcb_put_image(f.c, XCB_IMAGE_FORMAT_Z_PIXMAP, sheets[0], gc, kSheetWidth, kSheetHeight, 0, 0, 0,
                1, static_cast<uint32_t>(bits.size()), bits.data());
  sheets[1] = MirroredTwin(f, sheets[0], 1, gc);
  for (int facing = 0; facing < 2; ++facing) {
    for (int cell = 0; cell < kCells; ++cell) {
      xcb_pixmap_t bitmap = xcb_generate_id(f.c);
      xcb_create_pixmap(f.c, 1, bitmap, f.window, kCell, kCell);
      xcb_copy_area(f.c, sheets[facing], bitmap, gc, static_cast<int16_t>(cell % kColumns * kCell),
                    static_cast<int16_t>(cell / kColumns * kCell), 0, 0, kCell, kCell);
      f.masks[facing][cell] = bitmap;
    }
    xcb_free_pixmap(f.c, sheets[facing]);
  }
  xcb_free_gc(f.c, gc);
  return 1;
}

void SetProperty(Floor& f, xcb_atom_t name, xcb_atom_t type, int format, uint32_t count,
                 const void* data) {
  xcb_change_property(f.c, XCB_PROP_MODE_REPLACE, f.window, name, type, format, count, data);
}

enum Atom {
  kNetWmState,
  kAbove,
  kSkipTaskbar,
  kSkipPager,
  kNetWmWindowType,
  kUtility,
  kMotifHints,
  kNetWmUserTime,
  kNetWmPid,
  kNetWmName,
  kUtf8,
  kWmProtocols,
  kWmDeleteWindow,
  kAtomCount
};

// Every name asked for at once, then every answer: one round trip.
int InternAtoms(xcb_connection_t* c, xcb_atom_t (&atoms)[kAtomCount]) {
  static const char* const kNames[kAtomCount] = {"_NET_WM_STATE",
                                                 "_NET_WM_STATE_ABOVE",
                                                 "_NET_WM_STATE_SKIP_TASKBAR",
                                                 "_NET_WM_STATE_SKIP_PAGER",
                                                 "_NET_WM_WINDOW_TYPE",
                                                 "_NET_WM_WINDOW_TYPE_UTILITY",
                                                 "_MOTIF_WM_HINTS",
                                                 "_NET_WM_USER_TIME",
                                                 "_NET_WM_PID",
                                                 "_NET_WM_NAME",
                                                 "UTF8_STRING",
                                                 "WM_PROTOCOLS",
                                                 "WM_DELETE_WINDOW"};
  xcb_intern_atom_cookie_t cookies[kAtomCount];
  for (int i = 0; i < kAtomCount; ++i) {
    cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
  }
  int all = 1;
  for (int i = 0; i < kAtomCount; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
    atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    all &= reply != nullptr;
    std::free(reply);
  }
  return all;
}

// The cat's hints: no decorations, a utility window above the others and
// off the task bar and pager, never focused, of a fixed size at the place
// the program chose (static gravity), closed through WM_DELETE_WINDOW.
void SetHints(Floor& f, const xcb_atom_t (&a)[kAtomCount]) {
  static const char kClass[] = "tazu-floor\0Tazu";
  SetProperty(f, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
  SetProperty(f, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 5, "floor");
  SetProperty(f, a[kNetWmName], a[kUtf8], 8, 5, "floor");
  uint32_t pid = static_cast<uint32_t>(getpid()), never = 0;
  SetProperty(f, a[kNetWmPid], XCB_ATOM_CARDINAL, 32, 1, &pid);
  SetProperty(f, a[kNetWmUserTime], XCB_ATOM_CARDINAL, 32, 1, &never);
  SetProperty(f, a[kWmProtocols], XCB_ATOM_ATOM, 32, 1, &a[kWmDeleteWindow]);
  const uint32_t motif[5] = {2, 0, 0, 0, 0};  // decorations given: none
  SetProperty(f, a[kMotifHints], a[kMotifHints], 32, 5, motif);
  SetProperty(f, a[kNetWmWindowType], XCB_ATOM_ATOM, 32, 1, &a[kUtility]);
  const xcb_atom_t states[3] = {a[kAbove], a[kSkipTaskbar], a[kSkipPager]};
  SetProperty(f, a[kNetWmState], XCB_ATOM_ATOM, 32, 3, states);
  const uint32_t wm_hints[9] = {1 | 2, 0, 1};  // input: no; initial state: normal
  SetProperty(f, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wm_hints);
  // Flags: user and program position, program size, min, max, gravity.
  const uint32_t x = static_cast<uint32_t>(f.x), y = static_cast<uint32_t>(f.y);
  const uint32_t size_hints[18] = {1 | 4 | 8 | 16 | 32 | 512,
                                   x,
                                   y,
                                   kCell,
                                   kCell,
                                   kCell,
                                   kCell,
                                   kCell,
                                   kCell,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   XCB_GRAVITY_STATIC};
  SetProperty(f, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, size_hints);
}

int CreateWindow(Floor& f) {
  f.window = xcb_generate_id(f.c);
  // No background (the copy paints every pixel), and exposures only until
  // the first one: later ones would come from our own shape changes.
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(f.c, XCB_COPY_FROM_PARENT, f.window, f.screen->root, static_cast<int16_t>(f.x),
                    static_cast<int16_t>(f.y), kCell, kCell, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    f.screen->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
  xcb_atom_t atoms[kAtomCount];
  if (!InternAtoms(f.c, atoms)) return 0;
  SetHints(f, atoms);
  // No GraphicsExpose or NoExpose after each copy.
  const uint32_t no_exposures = 0;
  f.gc = xcb_generate_id(f.c);
  xcb_create_gc(f.c, f.gc, f.window, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
  return 1;
}

// Only a 24-bit TrueColor root at 32 bits a pixel, in this machine's byte
// order, as on Xvfb and Xorg on a PC.
int ServerFits(const xcb_setup_t* setup, const xcb_screen_t* screen, bool& msb_first) {
  const uint16_t probe = 1;
  const bool little = *reinterpret_cast<const uint8_t*>(&probe) == 1;
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != little) return 0;
  if (setup->bitmap_format_bit_order != setup->image_byte_order) return 0;
  msb_first = setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_MSB_FIRST;
  if (screen->root_depth != 24) return 0;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == 24) return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
  }
  return 0;
}

// The display, its screen and the shape extension; how the server wants
// bitmaps' bits in `msb_first`.
int Connect(Floor& f, bool& msb_first) {
  int screen_number = 0;
  f.c = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(f.c)) {
    std::fprintf(stderr, "tazu-floor: no X display\n");
    return 0;
  }
  const xcb_setup_t* setup = xcb_get_setup(f.c);
  auto screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
  f.screen = screens.data;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(f.c, &xcb_shape_id);
  if (!ServerFits(setup, f.screen, msb_first) || shape == nullptr || !shape->present) {
    std::fprintf(stderr, "tazu-floor: needs a 24-bit TrueColor screen and the shape extension\n");
    return 0;
  }
  return 1;
}

int Start(Floor& f) {
  SheetFile colours, mask;
  std::vector<uint8_t> indices;
  if (!OpenSheet(kColourSheet, 4, 2, colours) || !OpenSheet(kMaskSheet, 1, 0, mask)) {
    std::fprintf(stderr, "tazu-floor: the built-in sheets cannot be read\n");
    return 0;
  }
  bool msb_first = false;
  if (!Connect(f, msb_first)) return 0;
  f.x = f.screen->width_in_pixels / 2;
  f.y = f.screen->height_in_pixels - kCell;
  if (!CreateWindow(f)) return 0;
  // Shaped, then mapped at once; the colours (decoded, then 1.7 MB of
  // pixels) follow before the first exposure is read, so the first picture
  // drawn is whole.
  if (!UploadMasks(f, mask, msb_first)) return 0;
  xcb_shape_mask(f.c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, f.window, 0, 0,
                 f.masks[0][kFirstWalkCell]);
  xcb_map_window(f.c, f.window);
  if (xcb_flush(f.c) <= 0) return 0;
  if (!DecodeRunLength4(colours.pixels, indices)) {
    std::fprintf(stderr, "tazu-floor: the built-in colour sheet cannot be read\n");
    return 0;
  }
  UploadColours(f, indices, colours.palette);
  ReleaseResourceData();
  return xcb_flush(f.c) > 0;
}

void Draw(Floor& f) {
  const int cell = kFirstWalkCell + f.frame;
  xcb_shape_mask(f.c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, f.window, 0, 0,
                 f.masks[f.facing][cell]);
  xcb_copy_area(f.c, f.sheets[f.facing], f.window, f.gc,
                static_cast<int16_t>(cell % kColumns * kCell),
                static_cast<int16_t>(cell / kColumns * kCell), 0, 0, kCell, kCell);
}

// Kept out of line, so that callgrind can count a tick alone.
__attribute__((noinline)) void FloorTick(Floor& f) {
  f.frame = (f.frame + 1) % kWalkCells;
  const int right = f.screen->width_in_pixels - kCell;
  f.x += f.facing ? kStep : -kStep;
  if (f.x <= 0 || f.x >= right) {
    f.x = f.x <= 0 ? 0 : right;
    f.facing ^= 1;
  }
  Draw(f);
  const uint32_t place[] = {static_cast<uint32_t>(f.x), static_cast<uint32_t>(f.y)};
  xcb_configure_window(f.c, f.window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  xcb_flush(f.c);
}

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Whatever the server sent. The first exposure draws the first picture and
// turns exposures off; 0 when the connection is gone.
int ReadEvents(Floor& f) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(f.c)) {
    if ((event->response_type & 0x7F) == XCB_EXPOSE && !f.exposed) {
      f.exposed = true;
      const uint32_t none = 0;
      xcb_change_window_attributes(f.c, f.window, XCB_CW_EVENT_MASK, &none);
      Draw(f);
      xcb_flush(f.c);
    }
    std::free(event);
  }
  return !xcb_connection_has_error(f.c);
}

}  // namespace

int main(int argc, char** argv) {
  const long ticks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : -1;
  const char* timer = std::getenv("TAZU_FLOOR_TIMER");
  const int64_t tick_ms = timer != nullptr ? std::strtol(timer, nullptr, 10) : 125;
  static Floor f;
  if (tick_ms <= 0 || !Start(f)) return 1;
  malloc_trim(0);  // the start-up's buffers go back to the system
  pollfd connection{xcb_get_file_descriptor(f.c), POLLIN, 0};
  int64_t next = NowMs() + tick_ms;
  for (long done = 0; ticks < 0 || done < ticks;) {
    const int64_t wait = next - NowMs();
    if (wait > 0 && poll(&connection, 1, static_cast<int>(wait)) > 0 && !ReadEvents(f)) return 1;
    const int64_t now = NowMs();
    if (now < next) continue;
    FloorTick(f);
    ++done;
    next = next + tick_ms > now ? next + tick_ms : now + tick_ms;
  }
  xcb_disconnect(f.c);
  return 0;
}
