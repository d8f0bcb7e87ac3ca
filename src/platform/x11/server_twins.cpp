/*
 * Keeps server-side pixmaps standing for the program's bitmaps, moves pixels between the two, and
 * holds the GCs and XRender pictures that copies draw with. ServerNewTwin makes a pixmap and
 * answers its id as the handle; ServerUpload, ServerReadBack and ServerFreeTwin find the twin
 * again by that handle. All of it shares the layer's one ServerDrawingState: the twins, the GCs by
 * use, small tables of those asked for lately, and the picture formats. The formats are asked for
 * once, and that must come before a twin's picture is made, so ServerNewTwin does it first.
 */
#include "platform/x11/server_twins.h"

#include <X11/Xutil.h>
#include <xcb/render.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/packed_indices.h"
#include "platform/gdi/server_surfaces.h"
#include "platform/x11/extension_requests.h"
#include "platform/x11/kept_visuals.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_layer.h"

namespace {

ServerDrawingState& State() { return Layer().server_drawing; }

// One round trip: the version (the server takes requests of the version
// a client asked for) and the formats.
void LookOnce(X11Connection& x) {
  ServerDrawingState& state = State();
  if (state.looked) return;
  // Set before anything can fail, so a server without XRender is asked once and the formats then
  // stay 0. It also ends the recursion: PictureFormatOf below calls back into LookOnce and must
  // return at once.
  state.looked = true;
  if (!ServerHas(x, kRenderExtension)) return;
  xcb_render_query_version_request_t version{};
  version.client_major_version = XCB_RENDER_MAJOR_VERSION;
  version.client_minor_version = XCB_RENDER_MINOR_VERSION;
  xcb_render_query_pict_formats_request_t ask{};
  const uint64_t asked_version =
      AskExtension(x, kRenderExtension, XCB_RENDER_QUERY_VERSION, RequestHead(version));
  const uint64_t asked_formats =
      AskExtension(x, kRenderExtension, XCB_RENDER_QUERY_PICT_FORMATS, RequestHead(ask));
  // Both requests are already on their way here, so waiting for the two replies in turn costs one
  // round trip, not two.
  WaitForReply(x, asked_version);
  PictFormats formats;
  if (!ReadPictFormats(WaitForReply(x, asked_formats).bytes, formats)) return;
  state.bits_format = formats.alpha_bit;
  for (const VisualFormat& known : formats.visuals) {
    // Only the visuals windows are made with: the server lists many.
    if (FindVisual(*ScreenOfDisplay(x.display, x.screen), known.visual) != nullptr) {
      state.visual_formats.push_back({known.visual, known.format});
    }
  }
  state.visual_formats.shrink_to_fit();
  // Looked up in visual_formats, so it has to follow the loop that fills it.
  state.colour_format = PictureFormatOf(x, x.visual);
  state.render = state.colour_format != 0 && state.bits_format != 0;
}

// Uploads go through Xlib, whose XPutImage takes an image of any format.
GC UploadGc(X11Connection& x, const ServerTwin& twin) {
  GC& gc = State().upload_gcs[twin.bits ? 1 : 0];
  // A GC serves any drawable of the same root and depth, so the first twin of each depth makes the
  // one that later uploads share.
  if (gc == nullptr) gc = XCreateGC(x.display, twin.pixmap, 0, nullptr);
  return gc;
}

// Colour rows go out in the server's pixel format, which ServerDraws
// makes sure is ours (0x00RRGGBB in 32 bits). A paletted bitmap's
// rectangle is looked up into `converted` on the way: the image is then
// of the rectangle alone, (0, 0) its corner.
XImage* ColourImage(X11Connection& x, const GdiBitmap& bitmap, int& left, int& top, int width,
                    int height, std::vector<uint32_t>& converted) {
  const uint32_t* pixels = bitmap.colours.data();
  int image_width = bitmap.width, image_height = bitmap.height;
  if (IsPaletted(bitmap)) {
    converted.resize(static_cast<size_t>(width) * height);
    const size_t row_bytes = IndexRowBytes(bitmap.width, bitmap.bits_per_pixel);
    for (int y = 0; y < height; ++y) {
      // `top` and `left` still count from the bitmap's corner here; the rectangle must lie inside
      // the bitmap, since rows and columns are indexed by it directly.
      const uint8_t* row = &bitmap.indices[static_cast<size_t>(top + y) * row_bytes];
      for (int column = 0; column < width; ++column) {
        converted[static_cast<size_t>(y) * width + column] =
            bitmap.colour_table[IndexAt(row, left + column, bitmap.bits_per_pixel)];
      }
    }
    pixels = converted.data();
    image_width = width;
    image_height = height;
    // The caller passes these on as the image's source corner, so they must change together with
    // the image: a 5 by 4 rectangle at (10, 20) becomes an image of 20 pixels read from (0, 0). An
    // unpaletted bitmap keeps (10, 20) and the whole bitmap as its image.
    left = top = 0;
  }
  XImage* image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)),
                               static_cast<unsigned>(image_width),
                               static_cast<unsigned>(image_height), 32, image_width * 4);
  if (image != nullptr) {
    // The pixels are native 32-bit words, while XCreateImage assumes the server's byte order.
    // Stating ours lets Xlib swap the bytes when the two differ.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  }
  return image;
}

// 1-bit rows as they are: leftmost pixel in the top bit, rows of
// width_bytes. (As an XYBitmap they would be drawn in the GC's colours.)
XImage* BitsImage(X11Connection& x, const GdiBitmap& bitmap) {
  XImage* image = XCreateImage(x.display, x.visual, 1, XYPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint8_t*>(bitmap.bits.data())),
                               static_cast<unsigned>(bitmap.width),
                               static_cast<unsigned>(bitmap.height), 16, bitmap.width_bytes);
  if (image != nullptr) {
    // With units of one byte and the top bit first, the rows read the same on any host, whatever
    // bit order the server prefers.
    image->bitmap_unit = 8;
    image->bitmap_bit_order = MSBFirst;
    image->byte_order = MSBFirst;
  }
  return image;
}

// The image's data is the bitmap's or ours: it is not freed with it.
void DropImage(XImage* image) {
  // XDestroyImage would free the data along with the image, so the pointer is taken away first.
  image->data = nullptr;
  XDestroyImage(image);
}

// Rows [top, top + image rows) of the bitmap from the image of them.
void ReadColours(XImage& image, GdiBitmap& bitmap, int top) {
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t column = 0; column < bitmap.width; ++column) {
      SetColourAt(bitmap, column, top + y,
                  static_cast<uint32_t>(XGetPixel(&image, column, y)) & 0xFFFFFF);
    }
  }
}

void ReadBits(XImage& image, GdiBitmap& bitmap, int top) {
  for (int32_t y = 0; y < image.height; ++y) {
    // The row is cleared first, as the loop only sets bits; padding bits past the width end up 0
    // too. Column 10, for instance, sets 0x80 >> 2 = 0x20 in byte 1.
    uint8_t* row = &bitmap.bits[static_cast<size_t>(top + y) * bitmap.width_bytes];
    std::fill(row, row + bitmap.width_bytes, uint8_t{0});
    for (int32_t column = 0; column < bitmap.width; ++column) {
      if (XGetPixel(&image, column, y) & 1)
        row[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
}

// Rows read back at a time: a sheet comes back without an image of all of
// it beside its pixels.
constexpr int kReadRows = 32;

// Colours count only for coloured uses, and the GC id is never compared, so a use with gc 0 can
// serve as the search key.
[[gnu::always_inline]] inline bool SameUse(const TwinGcEntry& a, const TwinGcEntry& b) {
  return a.bits == b.bits && a.function == b.function && a.coloured == b.coloured &&
         (!a.coloured || (a.foreground == b.foreground && a.background == b.background));
}

// The values must stand in the order of their mask bits: function, foreground, background. A plain
// use sends the function alone, since CopyArea does not read the two colours.
void SetUse(X11Connection& x, const TwinGcEntry& use) {
  const uint32_t values[] = {static_cast<uint32_t>(use.function),
                             static_cast<uint32_t>(use.foreground),
                             static_cast<uint32_t>(use.background)};
  const uint32_t mask =
      XCB_GC_FUNCTION | (use.coloured ? XCB_GC_FOREGROUND | XCB_GC_BACKGROUND : 0);
  ChangeGc(x, use.gc, mask, std::span<const uint32_t>(values, use.coloured ? 3 : 1));
}

// Both tables map a use straight to a GC id. Once a GC is changed to another use, an entry may
// name it for its former one, so everything is dropped and the next requests go through FindGc
// again.
void ForgetReadyGcs() {
  ServerDrawingState& state = State();
  std::memset(state.plain_gcs, 0, sizeof state.plain_gcs);
  for (TwinGcEntry& recent : state.recent_plane_gcs) recent.gc = 0;
}

// A few uses at most (the cat's drawing has five); past that the last GC
// of the depth is changed to the use, which costs a GC change each time.
constexpr size_t kMostGcs = 12;

uint32_t FindGc(X11Connection& x, Drawable drawable, TwinGcEntry use) {
  std::vector<TwinGcEntry>& gcs = State().gcs;
  for (const TwinGcEntry& entry : gcs) {
    if (SameUse(entry, use)) return entry.gc;
  }
  // rend() means that a new GC is to be made. That is so below the limit, and also at the limit
  // when no GC of this depth exists, as one of the other depth cannot draw here; the list may then
  // grow past kMostGcs.
  auto last = gcs.rend();
  if (gcs.size() >= kMostGcs) {
    last = std::find_if(gcs.rbegin(), gcs.rend(),
                        [&use](const TwinGcEntry& entry) { return entry.bits == use.bits; });
  }
  if (last == gcs.rend()) {
    use.gc = NewGc(x, drawable, true);
    gcs.push_back(use);
  } else {
    use.gc = last->gc;
    *last = use;
    // Comes before the callers store the answer in their tables, so the new use's entry survives
    // the clearing.
    ForgetReadyGcs();
  }
  SetUse(x, use);
  return use.gc;
}

}  // namespace

// The pointer goes into the twins' vector, so it lasts only until a twin is added or freed.
ServerTwin* FindTwin(uint32_t handle) {
  ServerDrawingState& state = State();
  std::vector<ServerTwin>& twins = state.twins;
  // Handle 0x2000045, for example, uses slot 5. A stale or shared slot only costs the search
  // below, which then corrects it.
  uint32_t& hint = state.twin_hints[handle % std::size(state.twin_hints)];
  if (hint < twins.size() && twins[hint].pixmap == handle) return &twins[hint];
  for (size_t i = 0; i < twins.size(); ++i) {
    if (twins[i].pixmap != handle) continue;
    hint = static_cast<uint32_t>(i);
    return &twins[i];
  }
  return nullptr;
}

// The 16 raster functions of X are numbered 0 to 15, so the function itself is the index.
uint32_t TwinGc(X11Connection& x, bool bits, Drawable drawable, int function) {
  uint32_t& gc = State().plain_gcs[bits ? 1 : 0][function & 15];
  if (gc == 0) gc = FindGc(x, drawable, {bits, function, false, 0, 0, 0});
  return gc;
}

uint32_t TwinPlaneGc(X11Connection& x, Drawable drawable, int function, unsigned long foreground,
                     unsigned long background) {
  TwinGcEntry* recent = State().recent_plane_gcs;
  const TwinGcEntry use{false, function, true, foreground, background, 0};
  for (int i = 0; i < 2; ++i) {
    if (recent[i].gc != 0 && SameUse(recent[i], use)) return recent[i].gc;
  }
  const uint32_t gc = FindGc(x, drawable, use);
  // The older of the two uses drops out. This waits until FindGc is done, as that may clear both
  // entries; `use` still has gc 0, so the id is filled in afterwards.
  recent[1] = recent[0];
  recent[0] = use;
  recent[0].gc = gc;
  return gc;
}

Picture TwinPicture(X11Connection& x, ServerTwin& twin) {
  ServerDrawingState& state = State();
  // A picture already made is answered as it is; without XRender the answer is 0, on which the
  // stretching code gives up.
  if (twin.picture != 0 || !state.render) return twin.picture;
  twin.picture = NewPicture(x, twin.pixmap, twin.bits ? state.bits_format : state.colour_format);
  constexpr char kNearest[] = "nearest";
  xcb_render_set_picture_filter_request_t filter{};
  filter.picture = static_cast<xcb_render_picture_t>(twin.picture);
  // The length leaves out the terminating zero: 7 for "nearest".
  filter.filter_len = sizeof kNearest - 1;
  SendExtension(x, kRenderExtension, XCB_RENDER_SET_PICTURE_FILTER, RequestHead(filter),
                {reinterpret_cast<const uint8_t*>(kNearest), sizeof kNearest - 1});
  return twin.picture;
}

uint32_t PictureFormatOf(X11Connection& x, const Visual* visual) {
  LookOnce(x);
  const VisualID id = XVisualIDFromVisual(const_cast<Visual*>(visual));
  for (const VisualPictureFormat& known : State().visual_formats) {
    if (known.visual == id) return known.format;
  }
  return 0;
}

uint32_t BitsPictureFormat(X11Connection& x) {
  LookOnce(x);
  return State().bits_format;
}

Picture NewPicture(X11Connection& x, Drawable drawable, uint32_t format) {
  // The id is chosen on the client's side, so it can be used in later requests without waiting for
  // a reply.
  const xcb_render_picture_t picture = xcb_generate_id(x.xcb);
  xcb_render_create_picture_request_t create{};
  create.pid = picture;
  create.drawable = static_cast<xcb_drawable_t>(drawable);
  create.format = format;
  SendExtension(x, kRenderExtension, XCB_RENDER_CREATE_PICTURE, RequestHead(create));
  return picture;
}

void FreePicture(X11Connection& x, Picture picture) {
  xcb_render_free_picture_request_t free{};
  free.picture = static_cast<xcb_render_picture_t>(picture);
  SendExtension(x, kRenderExtension, XCB_RENDER_FREE_PICTURE, RequestHead(free));
}

// Only where our pixels are the server's.
bool ServerDraws() {
  const X11Connection& x = Layer().connection.connection;
  return x.display != nullptr && x.rgb_pixels;
}

// Answers 0 when no twin is made. The new pixmap's contents are undefined until something is
// uploaded or copied into it.
uint32_t ServerNewTwin(const GdiBitmap& bitmap) {
  X11Connection* x = X11IfOpen();
  if (x == nullptr || bitmap.width <= 0 || bitmap.height <= 0) return 0;
  LookOnce(*x);
  ServerTwin twin;
  twin.bits = bitmap.bits_per_pixel == 1;
  twin.width = bitmap.width;
  twin.height = bitmap.height;
  twin.pixmap = XCreatePixmap(x->display, x->root, static_cast<unsigned>(bitmap.width),
                              static_cast<unsigned>(bitmap.height),
                              twin.bits ? 1u : static_cast<unsigned>(x->depth));
  // Made with the pixmap, so that a first stretch or copy later adds no
  // resource.
  TwinPicture(*x, twin);
  // These are the three functions Function() in server_copies.cpp can answer. From the second twin
  // of a depth on, the GCs are normally found in the table.
  for (int function : {GXcopy, GXand, GXor}) TwinGc(*x, twin.bits, twin.pixmap, function);
  State().twins.push_back(twin);
  return static_cast<uint32_t>(twin.pixmap);
}

bool ServerUpload(uint32_t handle, const GdiBitmap& bitmap, int x_at, int y_at, int width,
                  int height) {
  X11Connection* x = X11IfOpen();
  ServerTwin* twin = FindTwin(handle);
  if (x == nullptr || twin == nullptr || width <= 0 || height <= 0) return false;
  // Has to outlive the image, which may point into it; XPutImage has taken the pixels by the time
  // it returns.
  std::vector<uint32_t> converted;
  int left = x_at, top = y_at;
  XImage* image = twin->bits ? BitsImage(*x, bitmap)
                             : ColourImage(*x, bitmap, left, top, width, height, converted);
  if (image == nullptr) return false;
  // (left, top) is the corner within the image, (x_at, y_at) the one in the twin; they differ only
  // for paletted bitmaps.
  XPutImage(x->display, twin->pixmap, UploadGc(*x, *twin), image, left, top, x_at, y_at,
            static_cast<unsigned>(width), static_cast<unsigned>(height));
  DropImage(image);
  return true;
}

// The bitmap must have the twin's size: rows are counted by the twin and columns by the bitmap. A
// twin 70 rows high comes back as strips of 32, 32 and 6. When a strip fails the answer is false,
// with the strips above it already written.
bool ServerReadBack(uint32_t handle, GdiBitmap& bitmap) {
  X11Connection* x = X11IfOpen();
  ServerTwin* twin = FindTwin(handle);
  if (x == nullptr || twin == nullptr) return false;
  for (int top = 0; top < twin->height; top += kReadRows) {
    const int rows = std::min(kReadRows, twin->height - top);
    XImage* image = XGetImage(x->display, twin->pixmap, 0, top, static_cast<unsigned>(twin->width),
                              static_cast<unsigned>(rows), twin->bits ? 1ul : AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    if (twin->bits) {
      ReadBits(*image, bitmap, top);
    } else {
      ReadColours(*image, bitmap, top);
    }
    XDestroyImage(image);
  }
  return true;
}

void ServerFreeTwin(uint32_t handle) {
  std::vector<ServerTwin>& twins = State().twins;
  const auto found = std::find_if(twins.begin(), twins.end(), [handle](const ServerTwin& twin) {
    return twin.pixmap == handle;
  });
  if (found == twins.end()) return;
  // With the connection gone there is nothing to send, and only the entry is dropped.
  if (X11Connection* x = X11IfOpen()) {
    if (found->picture != 0) FreePicture(*x, found->picture);
    XFreePixmap(x->display, found->pixmap);
  }
  // GCs first made for this pixmap stay in use, as a GC does not depend on the drawable it was
  // created with.
  twins.erase(found);
}
