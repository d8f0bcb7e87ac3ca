// What the preview tests feed the commands and read back from them: a
// made-up colour sheet written as a .bmp file, and PNG and GIF files decoded
// with the libraries' own readers.
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/lab_commands.h"
#include "lab/lab_test_helpers.h"
#include "lab/preview_picture.h"
#include "lab/preview_sheet.h"
#include "platform/gdi/dib_file.h"
#include "support/recorded_boxes.h"

// The made-up sheet: cyan everywhere except, in each cell, a block in the
// cell's left half (columns 5 to 19, rows 20 to 44) of one of 15 colours,
// so that neighbouring images differ and a mirrored image shows at once.
inline constexpr uint32_t kTestPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x00FFFF};

inline uint32_t TestImageColour(int image_number) { return kTestPalette[(image_number - 1) % 15]; }

inline bool InTestBlock(int column, int row) {
  return column >= 5 && column <= 19 && row >= 20 && row <= 44;
}

inline std::string WriteTestSheet(const std::string& name, int width = 500, int height = 850) {
  DibPicture sheet;
  sheet.width = width;
  sheet.height = height;
  sheet.bits_per_pixel = 4;
  sheet.palette.assign(std::begin(kTestPalette), std::end(kTestPalette));
  sheet.indices.assign(static_cast<size_t>(width) * height, 15);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int image = y / kCellSize * (width / kCellSize) + x / kCellSize + 1;
      if (x / kCellSize >= width / kCellSize || !InTestBlock(x % kCellSize, y % kCellSize)) {
        continue;
      }
      sheet.indices[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((image - 1) % 15);
    }
  }
  std::vector<uint8_t> bytes = WriteDib(sheet, kDibRunLength4);
  return WriteTempFile(name, std::string(bytes.begin(), bytes.end()));
}

inline Picture ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  Picture picture =
      MakePicture(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), 0);
  for (size_t k = 0; k < picture.pixels.size(); ++k) {
    picture.pixels[k] = bytes[3 * k] << 16 | bytes[3 * k + 1] << 8 | bytes[3 * k + 2];
  }
  return picture;
}

// A see-through pixel of a decoded frame: no colour of the screen's format.
inline constexpr uint32_t kSeeThrough = 0xFF000000;

struct DecodedGif {
  bool ok = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Picture> frames;   // as a viewer shows them, each drawn over the last
  std::vector<int> delays;       // hundredths of a second
  std::optional<int> repeats;    // the looping block's count, when there is one
  bool any_box_smaller = false;  // some frame was stored as a part of the picture
};

inline std::optional<int> LoopRepeats(const SavedImage& first) {
  for (int k = 0; k + 1 < first.ExtensionBlockCount; ++k) {
    const ExtensionBlock& block = first.ExtensionBlocks[k];
    const ExtensionBlock& data = first.ExtensionBlocks[k + 1];
    if (block.Function != APPLICATION_EXT_FUNC_CODE || block.ByteCount != 11 ||
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) != 0 || data.ByteCount != 3) {
      continue;
    }
    return data.Bytes[1] | data.Bytes[2] << 8;
  }
  return std::nullopt;
}

// Draws one stored image over the canvas as a viewer does.
inline void DrawGifImage(GifFileType* gif, int index, Picture& canvas, DecodedGif& decoded) {
  const SavedImage& image = gif->SavedImages[index];
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif, index, &control);
  decoded.delays.push_back(control.DelayTime);
  const GifImageDesc& box = image.ImageDesc;
  decoded.any_box_smaller |= box.Width != gif->SWidth || box.Height != gif->SHeight;
  const ColorMapObject* map = box.ColorMap != nullptr ? box.ColorMap : gif->SColorMap;
  for (int y = 0; y < box.Height; ++y) {
    for (int x = 0; x < box.Width; ++x) {
      int entry = image.RasterBits[y * box.Width + x];
      if (entry == control.TransparentColor) continue;
      const GifColorType& c = map->Colors[entry];
      SetPixel(canvas, box.Left + x, box.Top + y,
               static_cast<uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue));
    }
  }
  decoded.frames.push_back(canvas);
  if (control.DisposalMode == DISPOSE_BACKGROUND) {
    FillRect(canvas, box.Left, box.Top, box.Width, box.Height, kSeeThrough);
  }
}

inline DecodedGif ReadGif(const std::string& path) {
  DecodedGif decoded;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return decoded;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    decoded.ok = true;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    decoded.repeats = LoopRepeats(gif->SavedImages[0]);
    Picture canvas = MakePicture(gif->SWidth, gif->SHeight, kSeeThrough);
    for (int k = 0; k < gif->ImageCount; ++k) DrawGifImage(gif, k, canvas, decoded);
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

inline Picture MirroredPicture(const Picture& picture) {
  Picture mirrored = picture;
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      SetPixel(mirrored, picture.width - 1 - x, y, PixelAt(picture, x, y));
    }
  }
  return mirrored;
}

struct PreviewRun {
  int exit_code;
  std::string err;
};

// Runs a preview command in the test's process, as the tool would.
inline PreviewRun RunPreview(int (*command)(Words, std::FILE*, std::FILE*),
                             const std::vector<std::string>& args) {
  std::vector<std::string_view> words(args.begin(), args.end());
  CapturedStream out, err;
  ClearRecordedBoxes();
  int exit_code = command(words, out.file, err.file);
  EXPECT_EQ(out.Text(), "");
  return {exit_code, err.Text()};
}
