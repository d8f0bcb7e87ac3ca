// Reading and writing icon and cursor files, on the DIB pieces of
// dib_file.h. Every read is bounds-checked; a refused file leaves nothing.
#include "platform/gdi/icon_file.h"

#include <cstddef>
#include <utility>

#include "platform/gdi/dib_file.h"
#include "platform/gdi/le_fields.h"

namespace {

// Three 16-bit fields: a zero, the file type and the image count. ReadDirectory and WriteFile both
// rely on the entries starting right after them.
constexpr size_t kDirectoryBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr int32_t kMaxSide = 256;
// The directory stores the image count in 16 bits, so a larger count could not be written without
// losing its high bits.
constexpr size_t kMaxImages = 65535;

int IsSupportedDepth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

int IsSide(int64_t side) { return side >= 1 && side <= kMaxSide; }

size_t PixelCount(const IconImage& image) {
  return static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

int AllBits(std::span<const uint8_t> values) {
  for (uint8_t v : values) {
    if (v > 1) return 0;
  }
  return 1;
}

// One image's directory entry; for a cursor, planes and bits hold the hot spot.
struct DirectoryEntry {
  int32_t width = 0;  // 0 in the file means 256
  int32_t height = 0;
  uint16_t planes_or_hot_x = 0;
  uint16_t bits_or_hot_y = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
};

// Rows are stored bottom-up; `value(i)` is the pixel at top-down index i.
template <typename Value>
void AppendRows(std::vector<uint8_t>& out, const IconImage& image, uint16_t bits, Value value) {
  // The stride depends on the depth, so the same image has one stride for its colour rows and
  // another for its 1-bit mask rows.
  const size_t stride = static_cast<size_t>(DibStride(image.width, bits));
  for (int32_t r = image.height - 1; r >= 0; --r) {
    const size_t at = out.size();
    // The new row is zero-filled first, so bits and bytes after the last pixel are zero in the
    // file. The span below is taken after the resize because growing the vector may move its
    // storage.
    out.resize(at + stride, 0);
    const std::span<uint8_t> row(out.data() + at, stride);
    const size_t base = static_cast<size_t>(r) * static_cast<size_t>(image.width);
    for (int32_t x = 0; x < image.width; ++x) {
      PutDibPixel(row, x, bits, value(base + static_cast<size_t>(x)));
    }
  }
}

template <typename Store>
void ReadRows(std::span<const uint8_t> block, const IconImage& image, uint16_t bits, Store store) {
  // Nothing here tests the block's length. ReadPixels checks both pixel planes in advance, and
  // `subspan` relies on that.
  const size_t stride = static_cast<size_t>(DibStride(image.width, bits));
  for (int32_t r = 0; r < image.height; ++r) {
    const auto row = block.subspan(static_cast<size_t>(r) * stride, stride);
    // The first stored row is the bottom one. In a 32 by 32 image, stored row 0 goes to memory row
    // 31, so its pixels start at index 31 * 32 = 992.
    const size_t base =
        static_cast<size_t>(image.height - 1 - r) * static_cast<size_t>(image.width);
    for (int32_t x = 0; x < image.width; ++x) {
      store(base + static_cast<size_t>(x), DibPixelAt(row, x, bits));
    }
  }
}

uint64_t XorBytes(const IconImage& image) {
  return DibStride(image.width, image.bits_per_pixel) * static_cast<uint64_t>(image.height);
}

uint64_t AndBytes(const IconImage& image) {
  return DibStride(image.width, 1) * static_cast<uint64_t>(image.height);
}

// --- writing ---

int CanWriteImage(const IconImage& image) {
  // The sides are checked before PixelCount multiplies them, since a negative side would turn into
  // a huge count there.
  if (!IsSide(image.width) || !IsSide(image.height)) return 0;
  if (!IsSupportedDepth(image.bits_per_pixel)) return 0;
  const size_t count = PixelCount(image);
  if (image.and_mask.size() != count || !AllBits(image.and_mask)) return 0;
  // At 24 bits only the colours are written, so the palette and indices are not looked at. Below
  // that the colours are ignored instead, because the indices carry the pixels.
  if (image.bits_per_pixel > 8) return image.colors.size() == count;
  if (image.palette.empty() || image.palette.size() > (size_t{1} << image.bits_per_pixel)) {
    return 0;
  }
  if (image.indices.size() != count) return 0;
  // An index past the caller's palette is refused even where it fits the depth: with 3 palette
  // entries at 4 bits, index 3 fails although the written table has 16.
  for (uint8_t index : image.indices) {
    if (index >= image.palette.size()) return 0;
  }
  return 1;
}

std::vector<uint8_t> EncodeImage(const IconImage& image) {
  std::vector<uint32_t> palette;
  if (image.bits_per_pixel <= 8) {
    palette = image.palette;
    // The header below gives a colour count of 0, which TableEntries takes to mean a full table.
    // The padding makes that true: 5 colours at 4 bits become 16 entries.
    palette.resize(size_t{1} << image.bits_per_pixel, 0);
  }
  std::vector<uint8_t> out;
  // The height is doubled for the two stacked planes, while the size covers their pixel bytes
  // only. A 32 by 32 image at 1 bit has a height of 64 and 128 + 128 = 256 bytes.
  AppendDibInfo(out, DibInfo{40, image.width, 2 * image.height, image.bits_per_pixel, 0,
                             static_cast<uint32_t>(XorBytes(image) + AndBytes(image)), 0});
  AppendDibPalette(out, palette);
  const bool indexed = image.bits_per_pixel <= 8;
  // The lambda picks its source for each pixel, so `indices` is not touched at 24 bits, where it
  // may be empty.
  AppendRows(out, image, image.bits_per_pixel,
             [&](size_t i) { return indexed ? uint32_t{image.indices[i]} : image.colors[i]; });
  AppendRows(out, image, 1, [&](size_t i) { return uint32_t{image.and_mask[i]}; });
  return out;
}

// Size and offset stay 0 here. WriteFile fills them in once the encoded length of each image is
// known.
DirectoryEntry IconEntry(const IconImage& image) {
  return DirectoryEntry{image.width, image.height, 1, image.bits_per_pixel, 0, 0};
}

void AppendEntry(std::vector<uint8_t>& out, const DirectoryEntry& entry, uint16_t bits) {
  out.push_back(static_cast<uint8_t>(entry.width));  // 256 becomes 0
  out.push_back(static_cast<uint8_t>(entry.height));
  out.push_back(static_cast<uint8_t>(bits < 8 ? 1u << bits : 0));  // colours, 0 for 256 or more
  out.push_back(0);
  Put16(out, entry.planes_or_hot_x);
  Put16(out, entry.bits_or_hot_y);
  Put32(out, entry.size);
  Put32(out, entry.offset);
}

// The directory, then the images in the same order.
std::vector<uint8_t> WriteFile(uint16_t type, std::span<const IconImage> images,
                               std::span<DirectoryEntry> entries) {
  // The bodies are encoded before the directory is written, because each entry needs its image's
  // length and the lengths of those ahead of it.
  std::vector<std::vector<uint8_t>> bodies;
  for (const IconImage& image : images) bodies.push_back(EncodeImage(image));
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, static_cast<uint32_t>(images.size()));
  // The first image follows the whole directory: with two images that is 6 + 2 * 16 = 38. Each
  // later offset adds the length of the body before it.
  size_t offset = kDirectoryBytes + kEntryBytes * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    if (offset + bodies[i].size() > UINT32_MAX) return {};  // offsets are 32 bits
    entries[i].size = static_cast<uint32_t>(bodies[i].size());
    entries[i].offset = static_cast<uint32_t>(offset);
    // The depth is passed from the image and not taken from the entry, since a cursor's entry
    // holds the hot spot's y in that field.
    AppendEntry(out, entries[i], images[i].bits_per_pixel);
    offset += bodies[i].size();
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

IconImage CursorAsImage(const CursorImage& cursor) {
  IconImage image;
  image.width = kCursorSide;
  image.height = kCursorSide;
  image.bits_per_pixel = 1;
  // With two palette entries, the index check in CanWriteImage also refuses any XOR value other
  // than 0 or 1.
  image.palette = {0x000000, 0xFFFFFF};
  image.indices = cursor.xor_bits;
  image.and_mask = cursor.and_mask;
  return image;
}

// --- reading ---

int ReadDirectory(std::span<const uint8_t> bytes, uint16_t type,
                  std::vector<DirectoryEntry>& entries) {
  // The length is tested first, so the field reads after it stay inside the span.
  if (bytes.size() < kDirectoryBytes || Le16(bytes, 0) != 0 || Le16(bytes, 2) != type) return 0;
  const size_t count = Le16(bytes, 4);
  const size_t end = kDirectoryBytes + kEntryBytes * count;
  // Refusing a count of 0 guarantees at least one entry on success, which ReadCursor needs to take
  // the first image.
  if (count == 0 || bytes.size() < end) return 0;
  for (size_t at = kDirectoryBytes; at < end; at += kEntryBytes) {
    DirectoryEntry e{bytes[at] == 0 ? kMaxSide : bytes[at],
                     bytes[at + 1] == 0 ? kMaxSide : bytes[at + 1],
                     Le16(bytes, at + 4),
                     Le16(bytes, at + 6),
                     Le32(bytes, at + 8),
                     Le32(bytes, at + 12)};
    // An image may not start inside the directory, and it must end within the file. The sum is
    // made in 64 bits, as two large 32-bit values could wrap round and pass.
    if (e.offset < end || uint64_t{e.offset} + e.size > bytes.size()) return 0;
    entries.push_back(e);
  }
  return 1;
}

// The header of an image: uncompressed, a supported depth, a doubled
// height, and the size its directory entry names.
int CheckImageInfo(const DibInfo& info, const DirectoryEntry& entry) {
  if (info.compression != 0 || !IsSupportedDepth(info.bits_per_pixel)) return 0;
  // A negative height, which marks top-down rows in a DIB, is refused because ReadRows assumes
  // bottom-up order. An odd one cannot be split into two equal planes.
  if (info.height < 0 || info.height % 2 != 0) return 0;
  if (info.bits_per_pixel <= 8 && info.colors_used > (1u << info.bits_per_pixel)) return 0;
  // The entry's sides are already between 1 and 256, so equality here also bounds the image's size
  // before ReadPixels allocates for it.
  return info.width == entry.width && info.height / 2 == entry.height;
}

uint32_t TableEntries(const DibInfo& info) {
  // At 24 bits a table is optional, so the count is used as given and 0 means none. At lower
  // depths 0 means the full table, such as 16 entries at 4 bits.
  if (info.bits_per_pixel > 8 || info.colors_used != 0) return info.colors_used;
  return 1u << info.bits_per_pixel;
}

int ReadPixels(std::span<const uint8_t> block, IconImage& image) {
  // Both planes are measured together before anything is resized or read. Extra bytes after them
  // are accepted.
  if (block.size() < XorBytes(image) + AndBytes(image)) return 0;
  const size_t count = PixelCount(image);
  image.colors.resize(count);
  image.and_mask.resize(count);
  if (image.bits_per_pixel <= 8) {
    image.indices.resize(count);
    ReadRows(block, image, image.bits_per_pixel,
             [&](size_t i, uint32_t v) { image.indices[i] = static_cast<uint8_t>(v); });
    for (size_t i = 0; i < count; ++i) {
      // The palette may be shorter than the depth allows, so a stored index has to be checked
      // against its real size before the lookup.
      if (image.indices[i] >= image.palette.size()) return 0;
      image.colors[i] = image.palette[image.indices[i]];
    }
  } else {
    ReadRows(block, image, 24, [&](size_t i, uint32_t v) { image.colors[i] = v; });
  }
  // The mask starts right after the last colour row and has a 1-bit stride whatever the image's
  // depth.
  ReadRows(block.subspan(static_cast<size_t>(XorBytes(image))), image, 1,
           [&](size_t i, uint32_t v) { image.and_mask[i] = static_cast<uint8_t>(v); });
  return 1;
}

int DecodeImage(std::span<const uint8_t> bytes, const DirectoryEntry& entry, IconImage& image) {
  // ReadDirectory has already checked that this range lies within the file, as `subspan` requires.
  const auto body = bytes.subspan(entry.offset, entry.size);
  DibInfo info;
  if (!ReadDibInfo(body, info) || !CheckImageInfo(info, entry)) return 0;
  image.width = info.width;
  image.height = info.height / 2;
  image.bits_per_pixel = info.bits_per_pixel;
  const uint32_t entries = TableEntries(info);
  const auto table = body.subspan(info.header_bytes);
  if (!ReadDibPalette(table, entries, image.palette)) return 0;
  // A table in a 24-bit image is read only to get past it. The pixels do not use it, so the result
  // carries no palette.
  if (image.bits_per_pixel > 8) image.palette.clear();
  // The pixels follow the table, which takes 4 bytes an entry: 8 bytes for a full 1-bit table.
  return ReadPixels(table.subspan(4 * size_t{entries}), image);
}

int ReadImages(std::span<const uint8_t> bytes, uint16_t type, std::vector<IconImage>& images,
               std::vector<DirectoryEntry>& entries) {
  if (!ReadDirectory(bytes, type, entries)) return 0;
  // One refused image refuses the whole file. `images` and `entries` may then be partly filled, so
  // the callers pass local vectors and drop them on failure.
  for (const DirectoryEntry& entry : entries) {
    IconImage image;
    if (!DecodeImage(bytes, entry, image)) return 0;
    images.push_back(std::move(image));
  }
  return 1;
}

int ReadCursor(std::span<const uint8_t> bytes, CursorImage& cursor) {
  std::vector<IconImage> images;
  std::vector<DirectoryEntry> entries;
  if (!ReadImages(bytes, kCursorType, images, entries)) return 0;
  const IconImage& image = images[0];
  if (image.width != kCursorSide || image.height != kCursorSide || image.bits_per_pixel != 1) {
    return 0;
  }
  // The hot spot's fields are unsigned, so only the upper limit needs a test: 31 is the largest
  // accepted value.
  if (entries[0].planes_or_hot_x >= kCursorSide || entries[0].bits_or_hot_y >= kCursorSide) {
    return 0;
  }
  // At 1 bit the palette indices are the XOR bits themselves, so they are taken without going
  // through the colour table.
  cursor.xor_bits = image.indices;
  cursor.and_mask = image.and_mask;
  cursor.hot_x = entries[0].planes_or_hot_x;
  cursor.hot_y = entries[0].bits_or_hot_y;
  return 1;
}

}  // namespace

std::vector<uint8_t> WriteIconFile(std::span<const IconImage> images) {
  if (images.empty() || images.size() > kMaxImages) return {};
  std::vector<DirectoryEntry> entries;
  for (const IconImage& image : images) {
    // All images are checked before any is encoded, because EncodeImage indexes the pixel and mask
    // vectors without testing their sizes.
    if (!CanWriteImage(image)) return {};
    entries.push_back(IconEntry(image));
  }
  return WriteFile(kIconType, images, entries);
}

std::vector<uint8_t> WriteCursorFile(const CursorImage& cursor) {
  if (cursor.hot_x >= kCursorSide || cursor.hot_y >= kCursorSide) return {};
  const IconImage image = CursorAsImage(cursor);
  if (!CanWriteImage(image)) return {};
  DirectoryEntry entry{kCursorSide, kCursorSide, cursor.hot_x, cursor.hot_y, 0, 0};
  // The single image and entry are passed as spans of one element, so WriteFile fills in this
  // local entry's size and offset.
  return WriteFile(kCursorType, std::span(&image, 1), std::span(&entry, 1));
}

int ReadIconFile(std::span<const uint8_t> bytes, std::vector<IconImage>& images) {
  images.clear();
  std::vector<IconImage> read;
  std::vector<DirectoryEntry> entries;
  // Decoding goes into a local vector and is moved out only on success, so a failure at a later
  // image does not expose the earlier ones.
  if (!ReadImages(bytes, kIconType, read, entries)) return 0;
  images = std::move(read);
  return 1;
}

int ReadCursorFile(std::span<const uint8_t> bytes, CursorImage& cursor) {
  // The result is reset before reading, so a refusal leaves an empty cursor and not the caller's
  // previous one.
  cursor = CursorImage{};
  CursorImage read;
  if (!ReadCursor(bytes, read)) return 0;
  cursor = std::move(read);
  return 1;
}
