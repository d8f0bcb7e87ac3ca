// The opaque pixels of one cell of the mask sheet, as runs in y-x bands.
// Plain memory only, so shapes can be built (and checked) without any
// picture or window.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The mask sheet's pixels as read at start-up: one bit per pixel, rows
// bottom-up and `stride` bytes apart, the leftmost pixel of a byte in its
// most significant bit.
struct MaskSheet {
  const uint8_t* bits;
  int32_t stride;
  int32_t height;    // of the whole sheet, in pixels
  int32_t columns;   // cells per row of the sheet
  int32_t inverted;  // 1: a 0 bit is opaque
};

// Right and bottom edges exclusive, in the cell's (the window's) coordinates.
struct RunRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Pixel (x, y) of the sheet, y counted from the top.
inline bool IsOpaquePixel(const MaskSheet& sheet, int32_t x, int32_t y) {
  const uint8_t byte = sheet.bits[(sheet.height - 1 - y) * sheet.stride + x / 8];
  const bool set = (byte & (0x80 >> (x % 8))) != 0;
  return set != (sheet.inverted != 0);
}

namespace mask_scan {

inline const uint8_t* Row(const MaskSheet& sheet, int32_t y) {
  return sheet.bits + (sheet.height - 1 - y) * sheet.stride;
}

// Whether rows a and b of the sheet hold the same bits in columns
// [x, x + width): compared a byte at a time, the edge bytes masked.
inline bool SameBits(const MaskSheet& sheet, int32_t a, int32_t b, int32_t x, int32_t width) {
  const uint8_t* row_a = Row(sheet, a);
  const uint8_t* row_b = Row(sheet, b);
  const int32_t first = x / 8;
  const int32_t last = (x + width - 1) / 8;
  const uint8_t head = static_cast<uint8_t>(0xFF >> (x % 8));
  const uint8_t tail = static_cast<uint8_t>(0xFF << (7 - (x + width - 1) % 8));
  if (first == last) return ((row_a[first] ^ row_b[first]) & head & tail) == 0;
  if (((row_a[first] ^ row_b[first]) & head) != 0) return false;
  if (((row_a[last] ^ row_b[last]) & tail) != 0) return false;
  for (int32_t i = first + 1; i < last; ++i) {
    if (row_a[i] != row_b[i]) return false;
  }
  return true;
}

// Eight bytes from `at` as one number, the first in the most significant
// byte.
inline uint64_t BigEndianWord(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return __builtin_bswap64(word);
}

// Reads up to 64 pixels of a row from column x on, `count` of them (1 to
// 64), for any row: where they sit in a row is worked out once.
struct BitsReader {
  const uint8_t* top_row;  // row 0 of the sheet (the rows are stored bottom-up)
  int32_t stride;
  int32_t at;     // the byte the eight bytes are read from
  int32_t shift;  // how far pixel x sits into them
  bool ninth;     // the byte after them holds pixels asked for too
  uint64_t flip;  // all ones for an inverted mask
  uint64_t keep;  // the pixels asked for
};

inline BitsReader ReaderFor(const MaskSheet& sheet, int32_t x, int32_t count) {
  BitsReader reader{Row(sheet, 0),
                    sheet.stride,
                    x / 8,
                    x % 8,
                    false,
                    sheet.inverted ? ~uint64_t{0} : 0,
                    count == 64 ? ~uint64_t{0} : ~(~uint64_t{0} >> count)};
  if (reader.at + 9 <= sheet.stride) {
    reader.ninth = reader.shift + count > 64;
  } else if (sheet.stride >= 8) {
    // Near the row's end: its last eight bytes hold every pixel asked for.
    reader.at = sheet.stride - 8;
    reader.shift = x - reader.at * 8;
  }
  return reader;
}

// How a row's pixels are read, worked out once for all rows of a cell: as
// one eight-byte word, as a word and the byte after it, or byte by byte in a
// row shorter than eight bytes; kAny asks at each row (rows over 64 pixels,
// read in more steps anyway).
enum class RowForm { kWord, kWordAndByte, kBytes, kAny };

inline RowForm FormOf(const BitsReader& reader) {
  if (reader.stride < 8) return RowForm::kBytes;
  return reader.ninth ? RowForm::kWordAndByte : RowForm::kWord;
}

// The pixels of the row starting at `row`, the first in the most significant
// bit, 1 where opaque, the bits after them 0. Reads only bytes of the row.
// Read for every row of every shape, so kept inline even where the build is
// for size.
template <RowForm kForm>
[[gnu::always_inline]] inline uint64_t ReadRow(const BitsReader& reader, const uint8_t* row) {
  if constexpr (kForm == RowForm::kAny) {
    switch (FormOf(reader)) {
      case RowForm::kWord:
        return ReadRow<RowForm::kWord>(reader, row);
      case RowForm::kWordAndByte:
        return ReadRow<RowForm::kWordAndByte>(reader, row);
      default:
        return ReadRow<RowForm::kBytes>(reader, row);
    }
  }
  uint64_t bits = 0;
  if constexpr (kForm == RowForm::kBytes) {
    for (int32_t i = reader.at; i < reader.stride; ++i) {
      bits |= static_cast<uint64_t>(row[i]) << (56 - 8 * (i - reader.at));
    }
    bits <<= reader.shift;
  } else {
    bits = BigEndianWord(row + reader.at) << reader.shift;
    // Only read when the pixels reach past the word, so the shift is over 0.
    if constexpr (kForm == RowForm::kWordAndByte) bits |= row[reader.at + 8] >> (8 - reader.shift);
  }
  return (bits ^ reader.flip) & reader.keep;
}

// The same for row y of the sheet.
inline uint64_t ReadBits(const BitsReader& reader, int32_t y) {
  return ReadRow<RowForm::kAny>(reader, reader.top_row - static_cast<ptrdiff_t>(y) * reader.stride);
}

inline uint64_t OpaqueBits(const MaskSheet& sheet, int32_t x, int32_t y, int32_t count) {
  return ReadBits(ReaderFor(sheet, x, count), y);
}

inline uint64_t ReverseBits(uint64_t v) {
  v = (v >> 1 & 0x5555555555555555u) | (v & 0x5555555555555555u) << 1;
  v = (v >> 2 & 0x3333333333333333u) | (v & 0x3333333333333333u) << 2;
  v = (v >> 4 & 0x0F0F0F0F0F0F0F0Fu) | (v & 0x0F0F0F0F0F0F0F0Fu) << 4;
  return __builtin_bswap64(v);
}

// Pixels 64k to 64k + 63 of a cell's row as the window shows them (the
// cell's columns reversed when mirrored), the first in the most
// significant bit; none past `width`.
inline uint64_t ShownBits(const MaskSheet& sheet, int32_t x0, int32_t y, int32_t width,
                          int32_t mirrored, int32_t k) {
  const int32_t from = 64 * k;
  const int32_t count = width - from < 64 ? width - from : 64;
  if (!mirrored) return OpaqueBits(sheet, x0 + from, y, count);
  // Shown pixels [from, from + count) are the cell's columns
  // [width - from - count, width - from), in reverse.
  const uint64_t bits = OpaqueBits(sheet, x0 + width - from - count, y, count);
  return ReverseBits(bits) << (64 - count);
}

// Calls visit(RunRect) for each run of opaque pixels in a row of at most 64
// pixels, `bits` as ReadBits gives them, left to right as shown, with the
// band's top and bottom. A run starts at an opaque pixel whose left
// neighbour is not and ends at one whose right neighbour is not; mirrored,
// the runs are taken from the row's right end, so nothing is reversed.
template <class Visit>
[[gnu::always_inline]] inline void VisitShortRow(uint64_t bits, int32_t width, int32_t mirrored,
                                                 int32_t top, int32_t bottom, Visit& visit) {
  uint64_t starts = bits & ~(bits >> 1);
  uint64_t ends = bits & ~(bits << 1);
  // Every run has one start and one end, so neither is 0 inside the loops:
  // the counts need no answer for 0.
  if (!mirrored) {
    while (starts != 0) {
      const RunRect run{__builtin_clzll(starts), top, __builtin_clzll(ends) + 1, bottom};
      starts ^= uint64_t{1} << (63 - run.left);
      ends ^= uint64_t{1} << (64 - run.right);
      visit(run);
    }
    return;
  }
  while (starts != 0) {
    // Pixel 63 - n of the row sits at bit n; it shows at width - 1 - (63 - n).
    const RunRect run{width - 64 + __builtin_ctzll(ends), top, width - 63 + __builtin_ctzll(starts),
                      bottom};
    ends &= ends - 1;
    starts &= starts - 1;
    visit(run);
  }
}

// The same for a row of any width, read 64 pixels at a time.
template <class Visit>
void VisitRow(const MaskSheet& sheet, int32_t x0, int32_t y, int32_t width, int32_t mirrored,
              int32_t top, int32_t bottom, Visit& visit) {
  int32_t open = -1;  // where the run being followed began
  for (int32_t k = 0; 64 * k < width; ++k) {
    const uint64_t bits = ShownBits(sheet, x0, y, width, mirrored, k);
    int32_t at = 0;
    while (at < 64) {
      const uint64_t rest = open < 0 ? bits << at : ~bits << at;
      if (rest == 0) break;
      at += std::countl_zero(rest);
      if (open < 0) {
        open = 64 * k + at;
      } else {
        visit(RunRect{open, top, 64 * k + at, bottom});
        open = -1;
      }
    }
  }
  if (open >= 0) visit(RunRect{open, top, width, bottom});
}

// The runs of one band, [top, bottom), whose first row starts at cell row
// `y` of the sheet; `head` holds that row's first 64 pixels, all of it in a
// short row.
template <bool kShort, class Visit>
[[gnu::always_inline]] inline void VisitBand(const MaskSheet& sheet, int32_t x0, int32_t y,
                                             int32_t width, int32_t mirrored, uint64_t head,
                                             int32_t top, int32_t bottom, Visit& visit) {
  if constexpr (kShort) {
    VisitShortRow(head, width, mirrored, top, bottom, visit);
  } else {
    VisitRow(sheet, x0, y, width, mirrored, top, bottom, visit);
  }
}

// The bands of a cell whose rows are read in one form (kAny for rows over 64
// pixels, the others for short rows): the rows walked by pointer (stored
// bottom-up, so each row down lies a stride before), each row's first 64
// pixels compared as one word with its band's. One place visits a band, so
// it is written once per form.
template <RowForm kForm, class Visit>
void VisitBands(const MaskSheet& sheet, const BitsReader& head, int32_t x0, int32_t y0,
                int32_t width, int32_t height, int32_t mirrored, Visit& visit) {
  constexpr bool kShort = kForm != RowForm::kAny;
  const uint8_t* row = Row(sheet, y0);
  int32_t top = 0;
  uint64_t band_head = ReadRow<kForm>(head, row);
  for (int32_t i = 1;; ++i) {
    uint64_t row_head = 0;
    if (i < height) {
      row -= sheet.stride;
      row_head = ReadRow<kForm>(head, row);
      if (row_head == band_head &&
          (kShort || SameBits(sheet, y0 + top, y0 + i, x0 + 64, width - 64))) {
        continue;
      }
    }
    VisitBand<kShort>(sheet, x0, y0 + top, width, mirrored, band_head, top, i, visit);
    if (i == height) return;
    top = i;
    band_head = row_head;
  }
}

}  // namespace mask_scan

// Calls visit(RunRect) for every run of opaque pixels in `cell` as the
// window shows it, in bands: row by row from the top, each row's runs left
// to right, rows with the same runs as the row above joined into one band
// (so the rectangles come banded in y-x order). Mirrored, column n of the
// cell lands at width - 1 - n.
template <class Visit>
void ForEachOpaqueRun(const MaskSheet& sheet, int32_t cell, int32_t mirrored, int32_t width,
                      int32_t height, Visit&& visit) {
  const int32_t x0 = cell % sheet.columns * width;
  const int32_t y0 = cell / sheet.columns * height;
  if (height <= 0) return;
  const mask_scan::BitsReader head = mask_scan::ReaderFor(sheet, x0, width < 64 ? width : 64);
  if (width > 64) {
    return mask_scan::VisitBands<mask_scan::RowForm::kAny>(sheet, head, x0, y0, width, height,
                                                           mirrored, visit);
  }
  switch (mask_scan::FormOf(head)) {
    case mask_scan::RowForm::kWord:
      return mask_scan::VisitBands<mask_scan::RowForm::kWord>(sheet, head, x0, y0, width, height,
                                                              mirrored, visit);
    case mask_scan::RowForm::kWordAndByte:
      return mask_scan::VisitBands<mask_scan::RowForm::kWordAndByte>(sheet, head, x0, y0, width,
                                                                     height, mirrored, visit);
    default:
      return mask_scan::VisitBands<mask_scan::RowForm::kBytes>(sheet, head, x0, y0, width, height,
                                                               mirrored, visit);
  }
}
