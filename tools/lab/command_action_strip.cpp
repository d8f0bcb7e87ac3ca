// action-strip: every frame of one action of the built-in script on one
// PNG picture, moved by the action's step from frame to frame.
#include <optional>

#include "lab/lab_commands.h"
#include "lab/preview_arguments.h"
#include "lab/preview_png.h"
#include "lab/preview_strip.h"
#include "script/action_model.h"

namespace {

constexpr PreviewCommand kCommand = {"action-strip", "ACTION and OUT.png", 2};

// The defaults hold for options left out; an empty sheet means that --sheet was not given.
struct StripRequest {
  std::optional<std::string_view> sheet;
  int32_t scale = 4;
  int32_t facing = 0;
};

int ReadOption(std::string_view option, ArgumentCursor& cursor, StripRequest& request,
               std::FILE* err) {
  // The optional must hold a view before TakeWord can write into it, hence emplace() in the
  // argument.
  if (option == "--sheet") return TakeWord(cursor, option, request.sheet.emplace(), err);
  if (option == "--scale") return TakeInt32(cursor, option, 1, 16, request.scale, err);
  if (option == "--mirrored") {
    request.facing = 1;
    return 1;
  }
  TellUnknownOption(err, kCommand.name, option);
  return 0;
}

}  // namespace

int RunActionStrip(Words args, std::FILE*, std::FILE* err) {
  StripRequest request;
  std::vector<std::string_view> words;
  int32_t action = 0;
  // ReadPreviewWords fills words, so it has to succeed before words[0] can be read as the action
  // number.
  if (!ReadPreviewWords(kCommand, args, request, ReadOption, words, err) ||
      !ReadActionNumber(kCommand, words[0], action, err)) {
    return kExitUsage;
  }
  SpriteSheet sheet;
  if (!LoadSpriteSheet(request.sheet, sheet, err)) return kExitUsage;
  ActionFrames frames;
  // Only this failure gives kExitNotLoaded; a bad argument, sheet or output file gives kExitUsage.
  if (!ReadActionFrames(action, frames, err)) return kExitNotLoaded;
  // The whole strip is composed in memory first, so WritePng is not reached until every input has
  // been read.
  Picture picture = ComposeActionStrip(sheet, frames, request.facing, request.scale);
  return WritePng(words[1], picture, err) ? kExitSuccess : kExitUsage;
}
