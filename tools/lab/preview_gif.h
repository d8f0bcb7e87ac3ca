// Writing an animated GIF through giflib, frame by frame, so that a long
// run never has to be held in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/preview_picture.h"

struct GifFileType;

struct GifSetup {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> colours;        // every colour a frame may hold (at most 256)
  int32_t loops = 0;                    // times the animation plays; 0: for ever
  std::optional<uint32_t> transparent;  // a colour to show as see-through
};

struct GifWriter {
  std::FILE* stream = nullptr;
  GifFileType* file = nullptr;  // writes to stream
  std::string name;
  std::vector<uint32_t> palette;  // ascending, so a colour's index is found by search
  int32_t transparent_index = -1;
  Picture previous;  // the last frame, for writing only what changed
};

// Creates the file and writes its header. 1, or 0 after telling err (and
// closing whatever was opened).
int OpenGif(GifWriter& gif, std::string_view path, const GifSetup& setup, std::FILE* err);
// Adds a frame of the setup's size, shown for delay_cs hundredths of a second.
int AddGifFrame(GifWriter& gif, const Picture& frame, int32_t delay_cs, std::FILE* err);
// Finishes and closes the file (also after a failed frame). 1, or 0 after
// telling err (unless err is null).
int CloseGif(GifWriter& gif, std::FILE* err);

// Hundredths of a second that frame k of frames period_ms apart stays, so
// that the rounding never adds up: frame k ends at (k + 1) * period_ms.
int32_t FrameDelay(int32_t frame, int32_t period_ms);
