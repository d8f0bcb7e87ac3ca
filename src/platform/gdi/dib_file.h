// Device-independent bitmap files (.bmp): reading for the program's loader,
// writing for the artwork generator. Colours are 0x00RRGGBB throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct DibPicture {
  int32_t width = 0;
  int32_t height = 0;             // rows are kept top-down in memory
  uint16_t bits_per_pixel = 0;    // 1, 4, 8 or 24, as stored in the file
  std::vector<uint32_t> palette;  // 1, 4 and 8 bits per pixel: the colour table
  std::vector<uint8_t> indices;   // 1, 4 and 8 bits: palette indices, rows of whole bytes
  uint8_t index_bits = 8;         // a byte each, or 4 or 1 as stored (ReadDibPacked)
  std::vector<uint32_t> colors;   // every depth: width * height colours
};

enum DibCompression { kDibUncompressed, kDibRunLength4 };

// Reads a whole .bmp file (file header, BITMAPINFOHEADER, colour table,
// pixels; uncompressed 1/4/8/24 bits or 4-bit run-length). Anything
// truncated, inconsistent or running past the picture, or a picture of more
// than 16384 pixels either way or 2^24 in all, is refused: 0, and `picture`
// is left empty. 1 on success.
int ReadDib(std::span<const uint8_t> bytes, DibPicture& picture);
// The same, except that a picture of 1, 4 or 8 bits gets no `colors`: the
// loader keeps indices and palette, a quarter of the memory.
int ReadDibIndexed(std::span<const uint8_t> bytes, DibPicture& picture);
// The same, except that a 4-bit or 1-bit picture keeps its indices at that
// size, as packed_indices.h lays them out. Writing takes 8-bit indices only.
int ReadDibPacked(std::span<const uint8_t> bytes, DibPicture& picture);
// A picture read a band of rows at a time, for a reader that never needs
// all of it at once. `take` is called with each band in turn, the bottom
// one first: rows [first, first + count) of the picture, top-down, packed as
// ReadDibPacked keeps them, and how many bytes of the file were read so far.
struct DibBands {
  int32_t rows = 32;
  void (*take)(void* context, const DibPicture& picture, const uint8_t* indices, int32_t first,
               int32_t count, size_t consumed) = nullptr;
  void* context = nullptr;
};
// ReadDibPacked of a 4-bit run-length picture, in bands: `picture` gets the
// size and palette, no indices. 0 for any other picture, and for one the
// reader refuses, which may be found only after some bands went on.
int ReadDibRunLengthBands(std::span<const uint8_t> bytes, DibPicture& picture,
                          const DibBands& bands);
// The size of the largest file holding a picture the reader takes as such
// a file is written (the largest header and colour table, then the largest
// picture at 24 bits, its rows padded): a bound for whoever reads one whole.
size_t LargestDibFileBytes();

// Writes a .bmp file from `indices` and `palette` (1/4/8 bits) or `colors`
// (24 bits). Run-length encoding is for 4 bits per pixel only. Rows are
// written bottom-up, the colour table with one entry per palette colour.
// Empty when the picture cannot be written: a size the reader refuses, an
// unknown depth, pixel counts that do not match the size, an empty or
// oversized palette, or an index beyond it.
std::vector<uint8_t> WriteDib(const DibPicture& picture, DibCompression compression);

// Pieces of the format shared with icon and cursor files, which hold a DIB
// without the file header.

struct DibInfo {
  uint32_t header_bytes = 40;  // 40, or a larger header's size
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for top-down rows
  uint16_t bits_per_pixel = 0;
  uint32_t compression = 0;  // 0 uncompressed, 2 4-bit run-length
  uint32_t image_bytes = 0;
  uint32_t colors_used = 0;
};

// The header at the start of `bytes`: 1 when it is whole, of a known size
// and has one plane.
int ReadDibInfo(std::span<const uint8_t> bytes, DibInfo& info);
// Appends a 40-byte header.
void AppendDibInfo(std::vector<uint8_t>& out, const DibInfo& info);

// `count` colour-table entries at the start of `bytes` as 0x00RRGGBB; 0 when
// they are not all there.
int ReadDibPalette(std::span<const uint8_t> bytes, uint32_t count, std::vector<uint32_t>& palette);
void AppendDibPalette(std::vector<uint8_t>& out, std::span<const uint32_t> palette);

// Bytes per uncompressed row: the row's bits rounded up to 32.
uint64_t DibStride(int64_t width, uint16_t bits_per_pixel);
// Pixel x of an uncompressed row at 1, 4, 8 or 24 bits: the palette index,
// or the colour (0x00RRGGBB) at 24 bits. The row must hold pixel x.
uint32_t DibPixelAt(std::span<const uint8_t> row, int32_t x, uint16_t bits_per_pixel);
void PutDibPixel(std::span<uint8_t> row, int32_t x, uint16_t bits_per_pixel, uint32_t value);
