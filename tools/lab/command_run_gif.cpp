// run-gif: a simulated run of the built-in script on a small desktop, one
// frame after loading and one after every tick, at the timer's pace.
#include <optional>

#include "lab/lab_commands.h"
#include "lab/preview_arguments.h"
#include "lab/preview_gif.h"
#include "lab/preview_run.h"

namespace {

constexpr PreviewCommand kCommand = {"run-gif", "OUT.gif", 1};

struct RunRequest {
  std::optional<std::string_view> sheet;
  // Without options the run uses a screen of 320 by 200 and a timer of 150.
  SimulationSetup setup{{320, 200, {0, 0, 0, 0}, 150}, 1, 200};
  int32_t scale = 1;
};

// The limit of 1024 also bounds the picture: with the largest scale, 4, a side is at most 4096
// pixels, well within the 16-bit sizes of the GIF format.
int ReadScreen(ArgumentCursor& cursor, std::string_view option, LabScreen& screen, std::FILE* err) {
  int64_t size[2] = {};
  if (!TakeNumbers(cursor, option, 1, 1024, size, err)) return 0;
  screen.width = static_cast<int32_t>(size[0]);
  screen.height = static_cast<int32_t>(size[1]);
  return 1;
}

// Read as 64 bits because the top value, 4294967295, fills a uint32_t and does not fit an int32_t.
// The range is checked before the cast, so the cast loses nothing. The span presents the single
// value as an array of one.
int ReadSeed(ArgumentCursor& cursor, std::string_view option, uint32_t& seed, std::FILE* err) {
  int64_t value = 0;
  if (!TakeNumbers(cursor, option, 0, 4294967295, std::span(&value, 1), err)) return 0;
  seed = static_cast<uint32_t>(value);
  return 1;
}

int ReadOption(std::string_view option, ArgumentCursor& cursor, RunRequest& request,
               std::FILE* err) {
  // A reference, so the options below write straight into the request.
  SimulationSetup& setup = request.setup;
  if (option == "--sheet") return TakeWord(cursor, option, request.sheet.emplace(), err);
  if (option == "--scale") return TakeInt32(cursor, option, 1, 4, request.scale, err);
  if (option == "--screen") return ReadScreen(cursor, option, setup.screen, err);
  if (option == "--seed") return ReadSeed(cursor, option, setup.seed, err);
  if (option == "--ticks") return TakeInt32(cursor, option, 0, 10000, setup.ticks, err);
  if (option == "--timer") return TakeInt32(cursor, option, 1, 60000, setup.screen.timer, err);
  TellUnknownOption(err, kCommand.name, option);
  return 0;
}

int WriteFrames(GifWriter& gif, const SpriteSheet& sheet, const std::vector<CatOnShow>& cats,
                const RunRequest& request, std::FILE* err) {
  const LabScreen& screen = request.setup.screen;
  // The empty desktop does not change during a run, so it is composed once and handed to each
  // frame.
  Picture desktop = ComposeDesktop(screen.width, screen.height, request.scale);
  for (size_t k = 0; k < cats.size(); ++k) {
    Picture frame = ComposeRunFrame(desktop, sheet, cats[k], request.scale);
    if (!AddGifFrame(gif, frame, FrameDelay(static_cast<int32_t>(k), screen.timer), err)) {
      return 0;
    }
  }
  return 1;
}

}  // namespace

int RunRunGif(Words args, std::FILE*, std::FILE* err) {
  RunRequest request;
  std::vector<std::string_view> words;
  if (!ReadPreviewWords(kCommand, args, request, ReadOption, words, err)) return kExitUsage;
  SpriteSheet sheet;
  if (!LoadSpriteSheet(request.sheet, sheet, err)) return kExitUsage;
  std::vector<CatOnShow> cats;
  // SimulateRun returns an exit code, not the 1 or 0 of the other helpers, and the code is passed
  // on as it is.
  if (int run = SimulateRun(request.setup, cats, err); run != kExitSuccess) return run;
  const LabScreen& screen = request.setup.screen;
  // The size has to match what ComposeDesktop makes from the same values: 320 by 200 at scale 2
  // gives 640 by 400. No key colour is given, since the frames show a full desktop.
  GifSetup setup{screen.width * request.scale, screen.height * request.scale, RunColours(sheet), 0,
                 std::nullopt};
  GifWriter gif;
  if (!OpenGif(gif, words[0], setup, err)) return kExitUsage;
  int written = WriteFrames(gif, sheet, cats, request, err);
  // The file is closed even when a frame failed; both results must be good for success.
  int closed = CloseGif(gif, err);
  return written && closed ? kExitSuccess : kExitUsage;
}
