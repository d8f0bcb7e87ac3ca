/*
 * Turns the program's built-in bitmap, cursor and icon resources into plain pixels that can be
 * compared with what the screen shows. The cat's images are cut once from a colour sheet and a
 * mask sheet and kept for later calls. Cursors and icon properties are checked against a resource
 * read afresh on each call, and shapes given as rectangles become a pixel set with one byte per
 * pixel.
 */
#include "cat_sheets.h"

#include <algorithm>

#include "platform/gdi/dib_file.h"
#include "platform/gdi/icon_file.h"
#include "platform/resources/resource_table.h"

namespace {

bool ReadSheet(int number, DibPicture& picture) {
  return ReadDib(FindResourceData(kBitmapResource, number), picture) == 1;
}

// Pixel (x, y) of image `cell`, column x read from the mirrored side when
// the image is drawn mirrored.
size_t SheetIndex(const DibPicture& sheet, int cell, int mirrored, int x, int y) {
  // Cells run left to right, then down. In a sheet 500 pixels wide, cell 23 mirrored at (0, 5) has
  // 10 columns, so column 49, sheet_x 199 and sheet_y 105, which gives index 52699.
  const int columns = sheet.width / kFrame;
  const int column = mirrored ? kFrame - 1 - x : x;
  const int sheet_x = cell % columns * kFrame + column;
  const int sheet_y = cell / columns * kFrame + y;
  return static_cast<size_t>(sheet_y * sheet.width + sheet_x);
}

CatImage MakeImage(const DibPicture& colours, const DibPicture& mask, int cell, int mirrored) {
  CatImage image;
  image.cell = cell;
  image.mirrored = mirrored;
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      image.opaque.push_back((mask.colors[SheetIndex(mask, cell, mirrored, x, y)] & 0xFFFFFF) ==
                             0xFFFFFF);
      image.rgb.push_back(colours.colors[SheetIndex(colours, cell, mirrored, x, y)] & 0xFFFFFF);
    }
  }
  return image;
}

std::vector<CatImage> LoadImages() {
  DibPicture colours, mask;
  std::vector<CatImage> images;
  if (!ReadSheet(103, colours) || !ReadSheet(107, mask)) return images;
  // Cell c lands at index 2c and its mirrored twin at 2c + 1, so cell 5 gives 10 and 11.
  for (int cell = 0; cell < 170; ++cell) {
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      images.push_back(MakeImage(colours, mask, cell, mirrored));
    }
  }
  return images;
}

// An icon image as _NET_WM_ICON holds it: width, height, then ARGB pixels,
// opaque where the image is and clear where its mask is set.
std::vector<uint32_t> IconValues(const IconImage& image) {
  std::vector<uint32_t> values{static_cast<uint32_t>(image.width),
                               static_cast<uint32_t>(image.height)};
  for (size_t i = 0; i < image.colors.size(); ++i) {
    values.push_back(image.and_mask[i] != 0 ? 0 : 0xFF000000u | image.colors[i]);
  }
  return values;
}

}  // namespace

const std::vector<CatImage>& CatImages() {
  // Built on the first call; a failed load is kept as well, so later calls return the same empty
  // list.
  static const std::vector<CatImage> images = LoadImages();
  return images;
}

bool LooksLikeCursor(const CursorLook& look, int number) {
  CursorImage cursor;
  if (!ReadCursorFile(FindResourceData(kCursorGroupResource, number), cursor)) return false;
  if (look.width != kCursorSide || look.height != kCursorSide) return false;
  if (look.hot_x != cursor.hot_x || look.hot_y != cursor.hot_y) return false;
  for (size_t i = 0; i < look.argb.size(); ++i) {
    const uint32_t alpha = look.argb[i] >> 24;
    // A set mask bit with a clear xor bit is transparent and must show nothing; with a set xor bit
    // it inverts, and whatever is shown passes.
    if (cursor.and_mask[i] == 1) {
      if (cursor.xor_bits[i] == 0 && alpha != 0) return false;
      continue;  // an inverting pixel is drawn as the server can
    }
    const uint32_t want = cursor.xor_bits[i] ? 0xFFFFFFFFu : 0xFF000000u;
    if (look.argb[i] != want) return false;
  }
  return true;
}

int IconImagesShown(const std::vector<long>& property, int number) {
  std::vector<IconImage> images;
  if (!ReadIconFile(FindResourceData(kIconGroupResource, number), images)) return -1;
  // Xlib hands each 32-bit value over in a long, sign-extended.
  std::vector<uint32_t> values;
  for (long value : property) values.push_back(static_cast<uint32_t>(value));
  int shown = 0;
  for (size_t at = 0; at < values.size(); ++shown) {
    // The position never passes the end, so these subtractions cannot wrap. A 16 by 16 image takes
    // 2 + 256 = 258 values; fewer left over means a cut property.
    if (values.size() - at < 2) return -1;
    const size_t length = 2 + size_t{values[at]} * values[at + 1];
    if (values.size() - at < length) return -1;
    const std::vector<uint32_t> shown_image(values.begin() + at, values.begin() + at + length);
    const auto same = [&](const IconImage& image) { return IconValues(image) == shown_image; };
    if (std::none_of(images.begin(), images.end(), same)) return -1;
    at += length;
  }
  return shown;
}

int IconImageCount(int number) {
  std::vector<IconImage> images;
  ReadIconFile(FindResourceData(kIconGroupResource, number), images);
  return static_cast<int>(images.size());
}

// Overlapping rectangles mark a pixel once, and parts outside the square are dropped: x = -2 with
// width 5 marks columns 0 to 2.
std::vector<uint8_t> ShapePixels(const std::vector<ScreenRect>& rectangles, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size), 0);
  for (const ScreenRect& r : rectangles) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        if (x >= 0 && y >= 0 && x < size && y < size) pixels[static_cast<size_t>(y * size + x)] = 1;
      }
    }
  }
  return pixels;
}
