/*
 * Writes an animated GIF through giflib, one frame at a time. OpenGif fixes the palette and writes
 * the header, AddGifFrame appends frames, and CloseGif ends the file; they must be called in that
 * order, sharing one GifWriter. Without a transparent colour, a frame stores only the box that
 * changed since the last one, which is why the writer keeps a copy of it.
 */
#include "lab/preview_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "lab/lab_arguments.h"

namespace {

struct Box {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// giflib writes through this, to the file opened as any other output is.
int WriteBytes(GifFileType* file, const GifByteType* bytes, int length) {
  auto* stream = static_cast<std::FILE*>(file->UserData);
  // A count shorter than length tells giflib that the write failed.
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<size_t>(length), stream));
}

// Returns 0 in every case, so that callers can tell the failure and return it in one statement.
int Fail(GifWriter& gif, std::FILE* err, std::string_view what, int code) {
  TellUsageError(err,
                 gif.name + ": cannot " + std::string(what) + " (" + GifErrorString(code) + ")");
  return 0;
}

ColorMapObject* MakeColourMap(const std::vector<uint32_t>& palette) {
  // A GIF colour table has a power of two entries, at least two.
  int size = 1 << GifBitSize(std::max<int>(static_cast<int>(palette.size()), 2));
  std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
  for (size_t k = 0; k < palette.size(); ++k) {
    entries[k] = {static_cast<GifByteType>(palette[k] >> 16),
                  static_cast<GifByteType>(palette[k] >> 8), static_cast<GifByteType>(palette[k])};
  }
  return GifMakeMapObject(size, entries.data());
}

int PutScreen(GifWriter& gif, const GifSetup& setup) {
  ColorMapObject* map = MakeColourMap(gif.palette);
  if (map == nullptr) return GIF_ERROR;
  int result = EGifPutScreenDesc(gif.file, setup.width, setup.height, 8, 0, map);
  // giflib keeps its own copy of the map, so this one is freed whether or not the write worked.
  GifFreeMapObject(map);
  return result;
}

// The application block that makes viewers repeat the animation; it counts
// the repeats after the first showing, 0 meaning for ever.
int PutLoops(GifWriter& gif, int32_t loops) {
  // One showing is what a GIF without the block does; three showings are stored as 2 repeats, low
  // byte first.
  if (loops == 1) return GIF_OK;
  int32_t repeats = loops == 0 ? 0 : loops - 1;
  const std::array<GifByteType, 3> count = {1, static_cast<GifByteType>(repeats & 0xFF),
                                            static_cast<GifByteType>(repeats >> 8)};
  if (EGifPutExtensionLeader(gif.file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif.file, 11, "NETSCAPE2.0") == GIF_ERROR ||
      EGifPutExtensionBlock(gif.file, 3, count.data()) == GIF_ERROR) {
    return GIF_ERROR;
  }
  return EGifPutExtensionTrailer(gif.file);
}

int PaletteIndex(const GifWriter& gif, uint32_t colour) {
  // The binary search relies on the palette being sorted, which OpenGif sees to; -1 means the
  // colour is not in it.
  auto found = std::lower_bound(gif.palette.begin(), gif.palette.end(), colour);
  if (found == gif.palette.end() || *found != colour) return -1;
  return static_cast<int>(found - gif.palette.begin());
}

// The smallest box holding every pixel that differs from the last frame; a
// single pixel when nothing changed, since every frame must show something.
Box ChangedBox(const Picture& previous, const Picture& frame) {
  Box all{0, 0, frame.width, frame.height};
  // The first frame has nothing to compare with and is stored whole.
  if (previous.pixels.empty()) return all;
  // The edges start inside out, so the first differing pixel sets all four, and right stays -1 if
  // there is none.
  int32_t left = frame.width, right = -1, top = frame.height, bottom = -1;
  for (int32_t y = 0; y < frame.height; ++y) {
    for (int32_t x = 0; x < frame.width; ++x) {
      if (PixelAt(previous, x, y) == PixelAt(frame, x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 1, 1};
  // Both edges are inclusive, hence the + 1: changes at (3, 4) and (7, 5) give a box at (3, 4), 5
  // wide and 2 high.
  return {left, top, right - left + 1, bottom - top + 1};
}

int PutControl(GifWriter& gif, int32_t delay_cs) {
  GraphicsControlBlock control{};
  // A see-through frame cannot be drawn over the last one: it is cleared.
  control.DisposalMode = gif.transparent_index >= 0 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.DelayTime = delay_cs;
  control.TransparentColor = gif.transparent_index;
  std::array<GifByteType, 4> bytes{};
  size_t length = EGifGCBToExtension(&control, bytes.data());
  return EGifPutExtension(gif.file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), bytes.data());
}

int PutPixels(GifWriter& gif, const Picture& frame, Box box) {
  if (EGifPutImageDesc(gif.file, box.left, box.top, box.width, box.height, false, nullptr) ==
      GIF_ERROR) {
    return GIF_ERROR;
  }
  std::vector<GifPixelType> line(box.width);
  for (int32_t y = box.top; y < box.top + box.height; ++y) {
    for (int32_t x = 0; x < box.width; ++x) {
      // The index fits a byte and is never -1, because OpenGif limits the palette to 256 colours
      // and AddGifFrame checks the frame before it gets here.
      line[x] = static_cast<GifPixelType>(PaletteIndex(gif, PixelAt(frame, box.left + x, y)));
    }
    if (EGifPutLine(gif.file, line.data(), box.width) == GIF_ERROR) return GIF_ERROR;
  }
  return GIF_OK;
}

// Run over the whole frame before any of it is written, so a frame with an unknown colour leaves
// the file as it was.
bool AllInPalette(const GifWriter& gif, const Picture& frame) {
  std::optional<uint32_t> last_found;  // neighbours mostly share a colour
  for (uint32_t colour : frame.pixels) {
    if (colour == last_found) continue;
    if (PaletteIndex(gif, colour) < 0) return false;
    last_found = colour;
  }
  return true;
}

}  // namespace

int OpenGif(GifWriter& gif, std::string_view path, const GifSetup& setup, std::FILE* err) {
  gif.name = std::string(path);
  gif.palette = setup.colours;
  std::sort(gif.palette.begin(), gif.palette.end());
  // unique only drops equal neighbours, so the sort has to come first.
  gif.palette.erase(std::unique(gif.palette.begin(), gif.palette.end()), gif.palette.end());
  if (gif.palette.size() > 256) {
    TellUsageError(err, gif.name + ": the pictures use " + std::to_string(gif.palette.size()) +
                            " colours, more than a GIF holds (256)");
    return 0;
  }
  // A transparent colour that is not among the colours gives -1, and the frames are then written
  // as opaque ones.
  if (setup.transparent) gif.transparent_index = PaletteIndex(gif, *setup.transparent);
  gif.stream = std::fopen(gif.name.c_str(), "wb");
  if (gif.stream == nullptr) {
    TellUsageError(err, gif.name + ": cannot create the file (" + std::strerror(errno) + ")");
    return 0;
  }
  int code = 0;
  gif.file = EGifOpen(gif.stream, WriteBytes, &code);
  if (gif.file == nullptr) {
    // With gif.file null this closes just the stream; the null err keeps it silent, as the reason
    // is told on the next line.
    CloseGif(gif, nullptr);
    return Fail(gif, err, "start the file", code);
  }
  // The looping and frame control blocks belong to GIF89a, and the version must be set before the
  // header is written.
  EGifSetGifVersion(gif.file, true);
  if (PutScreen(gif, setup) == GIF_OK && PutLoops(gif, setup.loops) == GIF_OK) return 1;
  // Told before closing, because CloseGif releases gif.file and the error code in it.
  Fail(gif, err, "write the file", gif.file->Error);
  CloseGif(gif, nullptr);
  return 0;
}

int AddGifFrame(GifWriter& gif, const Picture& frame, int32_t delay_cs, std::FILE* err) {
  if (!AllInPalette(gif, frame)) {
    TellUsageError(err, gif.name + ": a frame holds a colour outside the palette");
    return 0;
  }
  Box box = gif.transparent_index >= 0 ? Box{0, 0, frame.width, frame.height}
                                       : ChangedBox(gif.previous, frame);
  // The control block applies to the image that follows it, so it has to be written first.
  if (PutControl(gif, delay_cs) == GIF_ERROR || PutPixels(gif, frame, box) == GIF_ERROR) {
    return Fail(gif, err, "write the file", gif.file->Error);
  }
  // Replaced only after a successful write, so the next comparison is with a frame the file really
  // holds.
  gif.previous = frame;
  return 1;
}

int CloseGif(GifWriter& gif, std::FILE* err) {
  int code = E_GIF_SUCCEEDED;
  // giflib writes the closing byte here, so this must come before fclose; the stream is closed
  // even if it fails.
  bool finished = gif.file == nullptr || EGifCloseFile(gif.file, &code) == GIF_OK;
  bool closed = gif.stream == nullptr || std::fclose(gif.stream) == 0;
  // With both pointers cleared, a second call does nothing and returns 1.
  gif.file = nullptr;
  gif.stream = nullptr;
  if (finished && closed) return 1;
  if (err == nullptr) return 0;  // a failure already told
  if (!finished) return Fail(gif, err, "finish the file", code);
  TellUsageError(err, gif.name + ": cannot write the file (" + std::strerror(errno) + ")");
  return 0;
}

int32_t FrameDelay(int32_t frame, int32_t period_ms) {
  int64_t start = static_cast<int64_t>(frame) * period_ms, end = start + period_ms;
  // Rounds the frame's two end times to hundredths rather than its length, so errors do not add
  // up: at 125 ms the delays are 13, 12, 13, 12, and two frames last exactly 250 ms.
  return static_cast<int32_t>((end + 5) / 10 - (start + 5) / 10);
}
