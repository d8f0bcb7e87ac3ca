// contact-sheet: every image of the colour sheet on one PNG picture.
#include <optional>

#include "lab/lab_commands.h"
#include "lab/preview_arguments.h"
#include "lab/preview_contact_sheet.h"
#include "lab/preview_png.h"

namespace {

constexpr PreviewCommand kCommand = {"contact-sheet", "OUT.png", 1};

struct ContactRequest {
  std::optional<std::string_view> sheet;
  int32_t scale = 4;
};

// Returns 0 once an error has been told, which makes the command end with kExitUsage.
int ReadOption(std::string_view option, ArgumentCursor& cursor, ContactRequest& request,
               std::FILE* err) {
  // emplace() gives TakeWord a view to fill; without --sheet the optional stays empty and goes to
  // LoadSpriteSheet that way.
  if (option == "--sheet") return TakeWord(cursor, option, request.sheet.emplace(), err);
  if (option == "--scale") return TakeInt32(cursor, option, 1, 8, request.scale, err);
  TellUnknownOption(err, kCommand.name, option);
  return 0;
}

}  // namespace

int RunContactSheet(Words args, std::FILE*, std::FILE* err) {
  ContactRequest request;
  std::vector<std::string_view> words;
  // Must succeed before words[0] is used as the output path below.
  if (!ReadPreviewWords(kCommand, args, request, ReadOption, words, err)) return kExitUsage;
  SpriteSheet sheet;
  // Loading comes before composing and writing, so an unreadable sheet ends the command before
  // WritePng touches the output.
  if (!LoadSpriteSheet(request.sheet, sheet, err)) return kExitUsage;
  Picture picture = ComposeContactSheet(sheet, request.scale);
  return WritePng(words[0], picture, err) ? kExitSuccess : kExitUsage;
}
