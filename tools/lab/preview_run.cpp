/*
 * Runs the simulation into a temporary trace file, reads that back as one cat per line, and
 * composes the pictures of the run. The desktop is composed apart from the cat, so one backdrop
 * can serve as the base of many frames.
 */
#include "lab/preview_run.h"

#include "lab/lab_arguments.h"
#include "lab/message_output.h"
#include "script/script_text.h"

namespace {

// Owns the temporary file, so every return from SimulateRun closes it, which also deletes it. A
// copy would close it twice.
struct TempFile {
  std::FILE* file = std::tmpfile();

  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (file != nullptr) std::fclose(file);
  }
};

// The trace line is "i action frame mirrored x y image image_mirrored
// repeat_count"; the picture needs the position and the image.
int ReadTrace(std::FILE* trace, std::vector<CatOnShow>& cats) {
  // The stream was just written, and stdio needs a repositioning before it may be read.
  std::rewind(trace);
  int tick, action, frame, mirrored, x, y, image, image_mirrored, repeats;
  while (std::fscanf(trace, "%d %d %d %d %d %d %d %d %d", &tick, &action, &frame, &mirrored, &x, &y,
                     &image, &image_mirrored, &repeats) == 9) {
    // Image numbers start at 1, cells at 0: image 61 is cell 60.
    cats.push_back({x, y, {image - 1, image_mirrored == 1}});
  }
  // The loop also stops at text that is not a number or at a read error, neither of which sets the
  // end-of-file mark.
  return std::feof(trace) ? 1 : 0;
}

}  // namespace

int SimulateRun(const SimulationSetup& setup, std::vector<CatOnShow>& cats, std::FILE* err) {
  TempFile trace;
  if (trace.file == nullptr) {
    TellUsageError(err, "run-gif: cannot make a temporary file for the run");
    return kExitUsage;
  }
  std::FILE* previous = lab_message_stream;
  // The message stream is global, so it is lent to err for this call only and put back before the
  // result is looked at.
  lab_message_stream = err;
  int loaded = RunSimulation(builtin_script, setup, {}, trace.file);
  lab_message_stream = previous;
  if (!loaded) return kExitNotLoaded;
  if (!ReadTrace(trace.file, cats)) {
    TellUsageError(err, "run-gif: cannot read back the run");
    return kExitUsage;
  }
  return kExitSuccess;
}

Picture ComposeDesktop(int32_t width, int32_t height, int32_t scale) {
  Picture desktop = MakePicture(width * scale, height * scale, kDesktopColour);
  // Starts one cell in, so the edge gets no line: width 200 has lines at 50, 100 and 150.
  for (int32_t x = kCellSize; x < width; x += kCellSize) {
    FillRect(desktop, x * scale, 0, scale, height * scale, kDesktopGrid);
  }
  for (int32_t y = kCellSize; y < height; y += kCellSize) {
    FillRect(desktop, 0, y * scale, width * scale, scale, kDesktopGrid);
  }
  return desktop;
}

Picture ComposeRunFrame(const Picture& desktop, const SpriteSheet& sheet, const CatOnShow& cat,
                        int32_t scale) {
  Picture frame = desktop;
  DrawImage(frame, sheet, cat.image, cat.x * scale, cat.y * scale, scale);
  return frame;
}

std::vector<uint32_t> RunColours(const SpriteSheet& sheet) {
  std::vector<uint32_t> colours = SheetColours(sheet);
  // Appended after the sorted sheet colours, so the result is not in order and may hold
  // duplicates.
  colours.push_back(kDesktopColour);
  colours.push_back(kDesktopGrid);
  return colours;
}
