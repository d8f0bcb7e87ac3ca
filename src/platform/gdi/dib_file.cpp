// Reading and writing .bmp files. Every read is bounds-checked against the
// bytes given; a refused file leaves the picture empty.
#include "platform/gdi/dib_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/gdi/le_fields.h"
#include "platform/gdi/packed_indices.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRunLength4 = 2;
constexpr int64_t kMaxSide = 16384;
// A run-length file a few bytes long can name a picture of any size; this
// keeps what such a file can make us allocate within reason (16M pixels,
// forty times the sprite sheets).
constexpr int64_t kMaxPixels = int64_t{1} << 24;
constexpr uint32_t kMaxRun = 255;

int IsKnownHeaderSize(uint32_t size) {
  // BITMAPINFOHEADER, the two extended forms with colour masks, V4 and V5.
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

int IsSupportedDepth(uint16_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

int SizeIsSane(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// The rows of a picture, top-down in memory, addressed by their place in
// the file (row 0 is the bottom unless the file is top-down).
size_t MemoryRow(int64_t file_row, int64_t height, bool top_down) {
  return static_cast<size_t>(top_down ? file_row : height - 1 - file_row);
}

size_t IndexBytes(const DibPicture& p) {
  return IndexRowBytes(p.width, p.index_bits) * static_cast<size_t>(p.height);
}

uint8_t* IndexRow(DibPicture& p, size_t row) {
  return &p.indices[row * IndexRowBytes(p.width, p.index_bits)];
}

// A file row whose indices are packed as ours are (leftmost in the high
// bits) is taken whole; the bits past the last pixel are cleared, as the
// pixel-by-pixel path leaves them. A 1-bit sheet read a pixel at a time was
// most of the program's start-up.
void CopyPackedRow(std::span<const uint8_t> row, uint8_t* to, int64_t width, int index_bits) {
  const size_t bytes = IndexRowBytes(width, index_bits);
  std::memcpy(to, row.data(), bytes);
  const int64_t spare_bits = static_cast<int64_t>(bytes) * 8 - width * index_bits;
  if (spare_bits > 0) to[bytes - 1] &= static_cast<uint8_t>(0xFF << spare_bits);
}

int ReadUncompressed(std::span<const uint8_t> pixels, const DibInfo& info, DibPicture& p) {
  const uint64_t stride = DibStride(p.width, p.bits_per_pixel);
  if (stride * static_cast<uint64_t>(p.height) > pixels.size()) return 0;
  const bool top_down = info.height < 0;
  const bool indexed = p.bits_per_pixel <= 8;
  const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  if (indexed) {
    p.indices.resize(IndexBytes(p));
  } else {
    p.colors.resize(count);
  }
  const bool same_packing = indexed && p.index_bits == p.bits_per_pixel;
  for (int64_t r = 0; r < p.height; ++r) {
    auto row = pixels.subspan(static_cast<size_t>(r * stride), static_cast<size_t>(stride));
    const size_t memory_row = MemoryRow(r, p.height, top_down);
    if (same_packing) {
      CopyPackedRow(row, IndexRow(p, memory_row), p.width, p.index_bits);
      continue;
    }
    const size_t base = memory_row * static_cast<size_t>(p.width);
    for (int32_t x = 0; x < p.width; ++x) {
      const uint32_t v = DibPixelAt(row, x, p.bits_per_pixel);
      if (indexed) {
        SetIndexAt(IndexRow(p, memory_row), x, p.index_bits, static_cast<uint8_t>(v));
      } else {
        p.colors[base + static_cast<size_t>(x)] = v;
      }
    }
  }
  return 1;
}

// Where a run-length decoder stands: x along the row, y rows up from the
// bottom. Both may reach the picture's edge but never write past it.
struct RunCursor {
  int64_t x = 0;
  int64_t y = 0;
};

int IndicesInPalette(const DibPicture& p, const uint8_t* indices, size_t rows);

// Where decoded rows go: the whole picture, or, read in bands, a window of
// rows handed on (and cleared) as the decoder moves up past it.
struct RowWindow {
  const DibBands* bands = nullptr;
  int64_t first = 0;           // the picture's row the window's first row is
  size_t code_offset = 0;      // where the codes start in the file
  const size_t* at = nullptr;  // how far into them the decoder is
  bool refused = false;        // a band held an index past the palette
};

void HandOn(DibPicture& p, RowWindow& window) {
  const DibBands& bands = *window.bands;
  const size_t row_bytes = IndexRowBytes(p.width, p.index_bits);
  const int64_t first = std::max<int64_t>(window.first, 0);
  const int64_t count = window.first + bands.rows - first;
  const uint8_t* rows = &p.indices[static_cast<size_t>(first - window.first) * row_bytes];
  if (!IndicesInPalette(p, rows, static_cast<size_t>(count))) window.refused = true;
  if (!window.refused) {  // a band is handed on only with every index in the palette
    bands.take(bands.context, p, rows, static_cast<int32_t>(first), static_cast<int32_t>(count),
               window.code_offset + *window.at);
  }
  std::fill(p.indices.begin(), p.indices.end(), uint8_t{0});
  window.first -= bands.rows;
}

uint8_t* WindowRow(DibPicture& p, RowWindow& window, size_t row) {
  if (window.bands == nullptr) return IndexRow(p, row);
  while (static_cast<int64_t>(row) < window.first) HandOn(p, window);
  return IndexRow(p, row - static_cast<size_t>(window.first));
}

int PutNibbles(DibPicture& p, RowWindow& window, RunCursor& at, std::span<const uint8_t> source,
               uint32_t count, bool alternate) {
  if (at.y >= p.height || at.x + count > p.width) return 0;
  uint8_t* row = WindowRow(p, window, MemoryRow(at.y, p.height, false));
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t byte = alternate ? source[0] : source[i / 2];
    const uint8_t nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
    SetIndexAt(row, at.x, p.index_bits, nibble);
    ++at.x;
  }
  return 1;
}

// An escape after a zero count byte: end of line, end of bitmap (returns 2),
// delta, or an absolute run padded to 16 bits.
int ReadEscape(std::span<const uint8_t> code, size_t& at, uint8_t kind, DibPicture& p,
               RowWindow& window, RunCursor& cursor) {
  if (kind == 0) {
    cursor.x = 0;
    ++cursor.y;
    return cursor.y <= p.height;
  }
  if (kind == 1) return 2;
  if (kind == 2) {
    if (code.size() - at < 2) return 0;
    cursor.x += code[at];
    cursor.y += code[at + 1];
    at += 2;
    return cursor.x <= p.width && cursor.y <= p.height;
  }
  const size_t bytes = ((static_cast<size_t>(kind) + 3) / 4) * 2;
  if (code.size() - at < bytes) return 0;
  if (!PutNibbles(p, window, cursor, code.subspan(at, bytes), kind, false)) return 0;
  at += bytes;
  return 1;
}

// The rows left in the window go on once the end is reached: those never
// written are index 0, as in a whole picture.
int Finish(DibPicture& p, RowWindow& window) {
  if (window.bands == nullptr) return 1;
  while (window.first + window.bands->rows > 0) HandOn(p, window);
  return !window.refused;
}

int DecodeRunLength4(std::span<const uint8_t> code, DibPicture& p, RowWindow& window) {
  size_t at = 0;
  if (window.bands == nullptr) {
    p.indices.assign(IndexBytes(p), 0);
  } else {
    p.indices.assign(IndexRowBytes(p.width, p.index_bits) * window.bands->rows, 0);
    window.first = p.height - window.bands->rows;
    window.at = &at;
  }
  RunCursor cursor;
  while (code.size() - at >= 2) {
    const uint8_t count = code[at];
    const uint8_t value = code[at + 1];
    at += 2;
    const int step = count > 0 ? PutNibbles(p, window, cursor, code.subspan(at - 1, 1), count, true)
                               : ReadEscape(code, at, value, p, window, cursor);
    if (step != 1) return step == 2 && Finish(p, window);
  }
  return 0;  // no end-of-bitmap code
}

int IndicesInPalette(const DibPicture& p, const uint8_t* indices, size_t rows) {
  if (p.palette.size() >= (size_t{1} << p.index_bits)) return 1;
  const size_t row_bytes = IndexRowBytes(p.width, p.index_bits);
  for (size_t row = 0; row < rows; ++row) {
    for (int32_t x = 0; x < p.width; ++x) {
      if (IndexAt(&indices[row * row_bytes], x, p.index_bits) >= p.palette.size()) return 0;
    }
  }
  return 1;
}

void FillColors(DibPicture& p) {
  p.colors.resize(p.indices.size());
  for (size_t i = 0; i < p.indices.size(); ++i) p.colors[i] = p.palette[p.indices[i]];
}

// The depth, compression and size of a picture we can read.
int CheckInfo(const DibInfo& info) {
  if (!IsSupportedDepth(info.bits_per_pixel)) return 0;
  if (info.compression == kRunLength4) {
    // Run-length pictures are always stored bottom-up.
    if (info.bits_per_pixel != 4 || info.height < 0) return 0;
  } else if (info.compression != kUncompressed) {
    return 0;
  }
  if (info.bits_per_pixel <= 8 && info.colors_used > (1u << info.bits_per_pixel)) return 0;
  const int64_t height = info.height < 0 ? -int64_t{info.height} : info.height;
  return SizeIsSane(info.width, height);
}

uint32_t PaletteEntries(const DibInfo& info) {
  if (info.bits_per_pixel > 8) return 0;
  return info.colors_used != 0 ? info.colors_used : 1u << info.bits_per_pixel;
}

// The pixel data of a file: from its offset to the end, or the stated image
// size of a run-length picture.
int PixelBlock(std::span<const uint8_t> bytes, uint32_t offset, const DibInfo& info,
               std::span<const uint8_t>& block) {
  if (offset > bytes.size()) return 0;
  block = bytes.subspan(offset);
  if (info.compression == kRunLength4 && info.image_bytes != 0) {
    if (info.image_bytes > block.size()) return 0;
    block = block.first(info.image_bytes);
  }
  return 1;
}

int ReadWholeFile(std::span<const uint8_t> bytes, DibPicture& p, bool pack, const DibBands* bands) {
  if (bytes.size() < kFileHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return 0;
  const uint32_t offset = Le32(bytes, 10);
  DibInfo info;
  if (!ReadDibInfo(bytes.subspan(kFileHeaderBytes), info) || !CheckInfo(info)) return 0;
  const size_t palette_at = kFileHeaderBytes + info.header_bytes;
  const uint32_t entries = PaletteEntries(info);
  if (!ReadDibPalette(bytes.subspan(palette_at), entries, p.palette)) return 0;
  std::span<const uint8_t> block;
  if (offset < palette_at + 4 * uint64_t{entries} || !PixelBlock(bytes, offset, info, block)) {
    return 0;
  }
  p.width = info.width;
  p.height = info.height < 0 ? -info.height : info.height;
  p.bits_per_pixel = info.bits_per_pixel;
  if (pack && (p.bits_per_pixel == 4 || p.bits_per_pixel == 1)) {
    p.index_bits = static_cast<uint8_t>(p.bits_per_pixel);
  }
  // Room for 1-bit rows padded to 16 bits, as a memory bitmap keeps them:
  // the loader spreads them in place instead of copying the picture.
  if (p.index_bits == 1) p.indices.reserve((p.width + 15) / 16 * 2 * static_cast<size_t>(p.height));
  RowWindow window;
  if (bands != nullptr) {
    if (info.compression != kRunLength4 || bands->rows <= 0) return 0;
    window.bands = bands;
    window.code_offset = static_cast<size_t>(block.data() - bytes.data());
  }
  const int read = info.compression == kRunLength4 ? DecodeRunLength4(block, p, window)
                                                   : ReadUncompressed(block, info, p);
  if (!read) return 0;
  if (bands != nullptr) return 1;  // each band was checked as it went on
  return p.bits_per_pixel > 8 ? 1 : IndicesInPalette(p, p.indices.data(), p.height);
}

// --- writing ---

int CanWrite(const DibPicture& p, DibCompression compression) {
  if (!IsSupportedDepth(p.bits_per_pixel) || !SizeIsSane(p.width, p.height)) return 0;
  if (compression != kDibUncompressed &&
      !(compression == kDibRunLength4 && p.bits_per_pixel == 4)) {
    return 0;
  }
  const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  if (p.bits_per_pixel > 8) return p.colors.size() == count;
  if (p.palette.empty() || p.palette.size() > (size_t{1} << p.bits_per_pixel)) return 0;
  if (p.index_bits != 8 || p.indices.size() != count) return 0;
  for (uint8_t index : p.indices) {
    if (index >= p.palette.size()) return 0;
  }
  return 1;
}

std::vector<uint8_t> PackRows(const DibPicture& p) {
  const size_t stride = static_cast<size_t>(DibStride(p.width, p.bits_per_pixel));
  std::vector<uint8_t> block(stride * static_cast<size_t>(p.height), 0);
  for (int64_t r = 0; r < p.height; ++r) {
    std::span<uint8_t> row(block.data() + static_cast<size_t>(r) * stride, stride);
    const size_t base = MemoryRow(r, p.height, false) * static_cast<size_t>(p.width);
    for (int32_t x = 0; x < p.width; ++x) {
      const size_t i = base + static_cast<size_t>(x);
      PutDibPixel(row, x, p.bits_per_pixel, p.bits_per_pixel > 8 ? p.colors[i] : p.indices[i]);
    }
  }
  return block;
}

// How many pixels from x repeat the pair at x and x + 1 (a single colour is
// the pair's special case), up to `limit`.
size_t AlternatingRun(std::span<const uint8_t> row, size_t x, size_t limit) {
  size_t n = 1;
  while (x + n < row.size() && n < limit && row[x + n] == row[x + n % 2]) ++n;
  return n;
}

// A run of three or more is worth its two bytes where nothing is pending;
// an absolute run is only broken for a longer one, as breaking it costs its
// padding and a new header.
constexpr size_t kRunToStart = 3;
constexpr size_t kRunToBreak = 6;

void EmitRun(std::vector<uint8_t>& out, std::span<const uint8_t> row, size_t x, size_t n) {
  const uint8_t second = n > 1 ? row[x + 1] : 0;
  out.push_back(static_cast<uint8_t>(n));
  out.push_back(static_cast<uint8_t>(row[x] << 4 | second));
}

void EmitAbsolute(std::vector<uint8_t>& out, std::span<const uint8_t> pixels) {
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(pixels.size()));
  for (size_t i = 0; i < pixels.size(); i += 2) {
    const uint8_t low = i + 1 < pixels.size() ? pixels[i + 1] : 0;
    out.push_back(static_cast<uint8_t>(pixels[i] << 4 | low));
  }
  if ((pixels.size() + 1) / 2 % 2 != 0) out.push_back(0);
}

// The end of the pixels from x that no run worth breaking for starts within.
size_t LiteralEnd(std::span<const uint8_t> row, size_t x) {
  size_t end = x + 1;
  while (end < row.size() && end - x < kMaxRun &&
         AlternatingRun(row, end, kRunToBreak) < kRunToBreak) {
    ++end;
  }
  return end;
}

void EncodeRow(std::span<const uint8_t> row, std::vector<uint8_t>& out) {
  size_t x = 0;
  while (x < row.size()) {
    const size_t run = AlternatingRun(row, x, kMaxRun);
    if (run >= kRunToStart) {
      EmitRun(out, row, x, run);
      x += run;
      continue;
    }
    const size_t end = LiteralEnd(row, x);
    if (end - x >= 3) {
      EmitAbsolute(out, row.subspan(x, end - x));
    } else {
      EmitRun(out, row, x, end - x);
    }
    x = end;
  }
}

// Bottom row first; each row but the last ends with end-of-line, the last
// with end-of-bitmap.
std::vector<uint8_t> EncodeRunLength4(const DibPicture& p) {
  std::vector<uint8_t> out;
  const size_t width = static_cast<size_t>(p.width);
  for (int64_t r = 0; r < p.height; ++r) {
    const size_t base = MemoryRow(r, p.height, false) * width;
    EncodeRow(std::span<const uint8_t>(p.indices).subspan(base, width), out);
    out.push_back(0);
    out.push_back(r + 1 == p.height ? 1 : 0);
  }
  return out;
}

}  // namespace

int ReadDibInfo(std::span<const uint8_t> bytes, DibInfo& info) {
  if (bytes.size() < kInfoHeaderBytes) return 0;
  info.header_bytes = Le32(bytes, 0);
  if (!IsKnownHeaderSize(info.header_bytes) || bytes.size() < info.header_bytes) return 0;
  info.width = static_cast<int32_t>(Le32(bytes, 4));
  info.height = static_cast<int32_t>(Le32(bytes, 8));
  if (Le16(bytes, 12) != 1) return 0;
  info.bits_per_pixel = Le16(bytes, 14);
  info.compression = Le32(bytes, 16);
  info.image_bytes = Le32(bytes, 20);
  info.colors_used = Le32(bytes, 32);
  return 1;
}

void AppendDibInfo(std::vector<uint8_t>& out, const DibInfo& info) {
  Put32(out, kInfoHeaderBytes);
  Put32(out, static_cast<uint32_t>(info.width));
  Put32(out, static_cast<uint32_t>(info.height));
  Put16(out, 1);
  Put16(out, info.bits_per_pixel);
  Put32(out, info.compression);
  Put32(out, info.image_bytes);
  Put32(out, 0);  // no resolution stated
  Put32(out, 0);
  Put32(out, info.colors_used);
  Put32(out, 0);  // all colours important
}

int ReadDibPalette(std::span<const uint8_t> bytes, uint32_t count, std::vector<uint32_t>& palette) {
  if (bytes.size() / 4 < count) return 0;
  palette.resize(count);
  for (uint32_t i = 0; i < count; ++i) palette[i] = Le32(bytes, 4 * size_t{i}) & 0xFFFFFF;
  return 1;
}

void AppendDibPalette(std::vector<uint8_t>& out, std::span<const uint32_t> palette) {
  for (uint32_t color : palette) Put32(out, color & 0xFFFFFF);
}

uint64_t DibStride(int64_t width, uint16_t bits_per_pixel) {
  return (static_cast<uint64_t>(width) * bits_per_pixel + 31) / 32 * 4;
}

uint32_t DibPixelAt(std::span<const uint8_t> row, int32_t x, uint16_t bits_per_pixel) {
  const size_t ux = static_cast<size_t>(x);
  switch (bits_per_pixel) {
    case 1:
      return row[ux / 8] >> (7 - ux % 8) & 1;
    case 4:
      return ux % 2 == 0 ? row[ux / 2] >> 4 : row[ux / 2] & 0x0F;
    case 8:
      return row[ux];
    default:  // 24: blue, green, red
      return static_cast<uint32_t>(row[3 * ux + 2]) << 16 |
             static_cast<uint32_t>(row[3 * ux + 1]) << 8 | row[3 * ux];
  }
}

void PutDibPixel(std::span<uint8_t> row, int32_t x, uint16_t bits_per_pixel, uint32_t value) {
  const size_t ux = static_cast<size_t>(x);
  switch (bits_per_pixel) {
    case 1: {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> ux % 8);
      row[ux / 8] = static_cast<uint8_t>((value & 1) ? row[ux / 8] | bit : row[ux / 8] & ~bit);
      return;
    }
    case 4: {
      const uint8_t keep = ux % 2 == 0 ? 0x0F : 0xF0;
      const uint8_t put = static_cast<uint8_t>(ux % 2 == 0 ? (value & 0x0F) << 4 : value & 0x0F);
      row[ux / 2] = static_cast<uint8_t>((row[ux / 2] & keep) | put);
      return;
    }
    case 8:
      row[ux] = static_cast<uint8_t>(value);
      return;
    default:
      row[3 * ux] = static_cast<uint8_t>(value);
      row[3 * ux + 1] = static_cast<uint8_t>(value >> 8);
      row[3 * ux + 2] = static_cast<uint8_t>(value >> 16);
  }
}

namespace {

// A refused file leaves `picture` empty, whatever it held.
int ReadInto(std::span<const uint8_t> bytes, DibPicture& picture, bool pack, bool colours,
             const DibBands* bands = nullptr) {
  picture = DibPicture{};
  DibPicture read;
  if (!ReadWholeFile(bytes, read, pack, bands)) return 0;
  if (bands != nullptr) read.indices = {};
  if (colours && read.bits_per_pixel <= 8) FillColors(read);
  picture = std::move(read);
  return 1;
}

}  // namespace

int ReadDib(std::span<const uint8_t> bytes, DibPicture& picture) {
  return ReadInto(bytes, picture, false, true);
}

int ReadDibIndexed(std::span<const uint8_t> bytes, DibPicture& picture) {
  return ReadInto(bytes, picture, false, false);
}

int ReadDibPacked(std::span<const uint8_t> bytes, DibPicture& picture) {
  return ReadInto(bytes, picture, true, false);
}

int ReadDibRunLengthBands(std::span<const uint8_t> bytes, DibPicture& picture,
                          const DibBands& bands) {
  return ReadInto(bytes, picture, true, false, &bands);
}

size_t LargestDibFileBytes() {
  constexpr size_t kLargestHeader = 124, kLargestPalette = 256 * 4, kRowPadding = 3;
  return kFileHeaderBytes + kLargestHeader + kLargestPalette +
         static_cast<size_t>(3 * kMaxPixels + kRowPadding * kMaxSide);
}

std::vector<uint8_t> WriteDib(const DibPicture& picture, DibCompression compression) {
  if (!CanWrite(picture, compression)) return {};
  const bool run_length = compression == kDibRunLength4;
  const std::vector<uint8_t> block = run_length ? EncodeRunLength4(picture) : PackRows(picture);
  std::vector<uint32_t> palette;
  if (picture.bits_per_pixel <= 8) palette = picture.palette;
  const uint32_t offset =
      static_cast<uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + 4 * palette.size());
  std::vector<uint8_t> out;
  out.reserve(offset + block.size());
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(offset + block.size()));
  Put32(out, 0);  // two reserved words
  Put32(out, offset);
  AppendDibInfo(
      out, DibInfo{kInfoHeaderBytes, picture.width, picture.height, picture.bits_per_pixel,
                   run_length ? kRunLength4 : kUncompressed, static_cast<uint32_t>(block.size()),
                   static_cast<uint32_t>(palette.size())});
  AppendDibPalette(out, palette);
  out.insert(out.end(), block.begin(), block.end());
  return out;
}
