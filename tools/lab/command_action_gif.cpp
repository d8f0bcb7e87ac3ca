// action-gif: the frames of one action of the built-in script, looping at
// the timer's pace, the cyan background see-through.
#include <optional>

#include "lab/lab_commands.h"
#include "lab/preview_action.h"
#include "lab/preview_arguments.h"
#include "lab/preview_gif.h"
#include "script/action_model.h"

namespace {

constexpr PreviewCommand kCommand = {"action-gif", "ACTION and OUT.gif", 2};

struct ActionRequest {
  std::optional<std::string_view> sheet;
  int32_t scale = 4;
  int32_t facing = 0;
  int32_t loops = 0;
  int32_t timer = 150;
};

// Returns 0 once an error has been told. Options with a value take it from the cursor; --mirrored
// has none and just sets facing to 1.
int ReadOption(std::string_view option, ArgumentCursor& cursor, ActionRequest& request,
               std::FILE* err) {
  // emplace() makes the optional hold a view that TakeWord can fill. If that fails, the command
  // ends before the sheet is used.
  if (option == "--sheet") return TakeWord(cursor, option, request.sheet.emplace(), err);
  if (option == "--scale") return TakeInt32(cursor, option, 1, 16, request.scale, err);
  if (option == "--loops") return TakeInt32(cursor, option, 0, 65536, request.loops, err);
  if (option == "--timer") return TakeInt32(cursor, option, 1, 60000, request.timer, err);
  if (option == "--mirrored") {
    request.facing = 1;
    return 1;
  }
  TellUnknownOption(err, kCommand.name, option);
  return 0;
}

// Draws the images in order, one GIF frame each, and stops at the first frame that cannot be
// added.
int WriteFrames(GifWriter& gif, const SpriteSheet& sheet, const std::vector<int16_t>& images,
                const ActionRequest& request, std::FILE* err) {
  for (size_t k = 0; k < images.size(); ++k) {
    ShownImage shown = ImageOnShow(images[k], request.facing);
    Picture frame = ComposeImageFrame(sheet, shown, request.scale);
    if (!AddGifFrame(gif, frame, FrameDelay(static_cast<int32_t>(k), request.timer), err)) {
      return 0;
    }
  }
  return 1;
}

}  // namespace

int RunActionGif(Words args, std::FILE*, std::FILE* err) {
  ActionRequest request;
  std::vector<std::string_view> words;
  int32_t action = 0;
  // The order matters: ReadActionNumber reads words[0], which is there once ReadPreviewWords has
  // succeeded.
  if (!ReadPreviewWords(kCommand, args, request, ReadOption, words, err) ||
      !ReadActionNumber(kCommand, words[0], action, err)) {
    return kExitUsage;
  }
  SpriteSheet sheet;
  if (!LoadSpriteSheet(request.sheet, sheet, err)) return kExitUsage;
  std::vector<int16_t> images;
  // The sheet and the images are both read before OpenGif, so a failure in either does not start
  // an output file.
  if (!ReadActionImages(action, images, err)) return kExitNotLoaded;
  int32_t side = kCellSize * request.scale;
  // Each frame is one square cell enlarged by the scale, so both sides of the GIF are the same.
  GifSetup setup{side, side, SheetColours(sheet), request.loops, kSheetKey};
  GifWriter gif;
  if (!OpenGif(gif, words[1], setup, err)) return kExitUsage;
  int written = WriteFrames(gif, sheet, images, request, err);
  // Closed even after a failed frame, which is why the result is kept in its own variable:
  // CloseGif inside the && below would be skipped when written is 0.
  int closed = CloseGif(gif, err);
  return written && closed ? kExitSuccess : kExitUsage;
}
