// Icon (.ico) and cursor (.cur) files: a directory of images, each a DIB
// without its file header whose height is doubled to hold the colour image
// followed by its 1-bit AND mask. Written by the artwork generator, read for
// the window's icon and the cursors. Rows are kept top-down in memory and
// colours are 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct IconImage {
  int32_t width = 0;              // 1 to 256
  int32_t height = 0;             // 1 to 256
  uint16_t bits_per_pixel = 0;    // 1, 4, 8 or 24
  std::vector<uint32_t> palette;  // 1, 4 and 8 bits: the colour table
  std::vector<uint8_t> indices;   // 1, 4 and 8 bits: width * height palette indices
  std::vector<uint32_t> colors;   // width * height colours; read for every depth, written at 24
  std::vector<uint8_t> and_mask;  // width * height values, 1 where the background shows
};

constexpr int32_t kCursorSide = 32;

// A 32 by 32 monochrome cursor. Each pixel is drawn from its two bits as
// usual: AND 0 takes the XOR bit's colour (0 black, 1 white); AND 1 leaves
// the screen (XOR 0) or inverts it (XOR 1).
struct CursorImage {
  std::vector<uint8_t> xor_bits;  // 32 * 32 values 0 or 1
  std::vector<uint8_t> and_mask;  // 32 * 32 values 0 or 1
  uint16_t hot_x = 0;
  uint16_t hot_y = 0;
};

// An .ico file holding `images` in order. The colour table of a paletted
// image is written in full, 2^bits entries, those past its palette black.
// Empty when an image cannot be written (a size outside 1 to 256, an unknown
// depth, pixel or mask counts that do not match the size, a mask value
// other than 0 or 1, an empty or oversized palette, an index beyond it) or
// when there is no image or more than 65535.
std::vector<uint8_t> WriteIconFile(std::span<const IconImage> images);

// A .cur file of the one cursor, its hot spot in the directory entry and a
// black (0) and white (1) colour table. Empty when the bits or mask are not
// 32 * 32 values of 0 or 1, or the hot spot lies outside the cursor.
std::vector<uint8_t> WriteCursorFile(const CursorImage& cursor);

// Every image of an .ico file, uncompressed 1, 4, 8 or 24 bits. Anything
// truncated, inconsistent with its directory or unsupported is refused:
// 0, and `images` is left empty. 1 on success.
int ReadIconFile(std::span<const uint8_t> bytes, std::vector<IconImage>& images);

// The first cursor of a .cur file, which must be 32 by 32 at 1 bit with its
// hot spot inside; the XOR bits as stored. 0 and an empty `cursor` when
// refused, 1 on success.
int ReadCursorFile(std::span<const uint8_t> bytes, CursorImage& cursor);
