// check-character and dump-character: a character folder as start-up reads
// it, and the built-in character written out as one, an artist's start.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "lab/lab_arguments.h"
#include "lab/lab_commands.h"
#include "lab/lab_startup.h"
#include "lab/message_output.h"
#include "lab/preview_contact_sheet.h"
#include "lab/preview_png.h"
#include "platform/posix/file_io.h"
#include "platform/resources/resource_table.h"
#include "render/character.h"
#include "script/script_table_file.h"

namespace {

constexpr int kMaskSheetResource = 107;

// The folder is copied into a string because it is later used as a C string, and a string_view
// need not end in a zero byte.
struct CharacterRequest {
  LabScreen screen;
  std::optional<std::string_view> sheet_out;
  std::string folder;
};

// Returns 1 once exactly one folder has been read, and 0 after telling an error. Options may stand
// before or after the folder. A word starting with -- is taken for an option, so a folder named
// --cat has to be given as ./--cat.
int ReadCheckCharacterArguments(Words args, CharacterRequest& request, std::FILE* err) {
  ArgumentCursor cursor{args};
  bool has_folder = false;
  while (!cursor.Done()) {
    std::string_view word = cursor.Take();
    if (word == "--screen") {
      // Two numbers follow the option, the width and then the height, each at least 1.
      int64_t size[2] = {};
      if (!TakeNumbers(cursor, "--screen", 1, kLabValueLimit, size, err)) return 0;
      request.screen.width = static_cast<int32_t>(size[0]);
      request.screen.height = static_cast<int32_t>(size[1]);
    } else if (word == "--sheet-out") {
      if (!TakeWord(cursor, word, request.sheet_out.emplace(), err)) return 0;
    } else if (word.starts_with("--")) {
      TellUsageError(err, "check-character: unknown option " + std::string(word));
      return 0;
    } else if (has_folder) {
      TellUsageError(err, "check-character takes one DIR");
      return 0;
    } else {
      request.folder = word;
      has_folder = true;
    }
  }
  if (!has_folder) TellUsageError(err, "check-character needs a DIR");
  return has_folder ? 1 : 0;
}

// The contact sheet of the character's colour sheet, or of the built-in one
// when the folder has none.
int WriteContactSheet(const CharacterRequest& request, std::FILE* err) {
  const std::string path = request.folder + "/sheet.bmp";
  struct stat status {};
  // The view points into path, so path must live until LoadSpriteSheet is done. It stays empty
  // when stat fails.
  std::optional<std::string_view> sheet_path;
  if (stat(path.c_str(), &status) == 0) sheet_path = path;
  SpriteSheet sheet;
  if (!LoadSpriteSheet(sheet_path, sheet, err)) return 0;
  return WritePng(*request.sheet_out, ComposeContactSheet(sheet, 2), err);
}

// A new file (never one already there, never through a link).
int WriteNewFile(const std::string& path, std::span<const char> bytes, std::FILE* err) {
  FileDescriptor file(OpenRegularForWriting(path.c_str(), true, 0644));
  // The steps run from left to right and stop at the first failure. Close is part of the test
  // because some file systems report a failed write only then.
  if (file.fd < 0 || !WriteAll(file.fd, bytes.data(), bytes.size()) || !file.Close()) {
    TellUsageError(err, path + ": cannot be written (" + std::strerror(errno) + ")");
    return 0;
  }
  return 1;
}

int WriteResource(const std::string& path, int number, std::FILE* err) {
  // An empty span means the bitmap is not in the program; that is told as an error, so no empty
  // file is made.
  std::span<const uint8_t> data = FindResourceData(kBitmapResource, number);
  if (data.empty()) {
    TellUsageError(err, "no sheets are built in");
    return 0;
  }
  return WriteNewFile(path, {reinterpret_cast<const char*>(data.data()), data.size()}, err);
}

}  // namespace

int RunCheckCharacter(Words args, std::FILE* out, std::FILE* err) {
  CharacterRequest request;
  if (!ReadCheckCharacterArguments(args, request, err)) return kExitUsage;
  // The start-up state has to be set before the check, which reads the folder against it.
  SetStartupState(request.screen);
  std::FILE* previous = lab_message_stream;
  // The check's messages go to out as the command's output, while usage errors go to err. The
  // previous stream is put back afterwards.
  lab_message_stream = out;
  const int whole = CheckCharacter(request.folder.c_str());
  lab_message_stream = previous;
  // The contact sheet is attempted even if the check failed. If it cannot be written, kExitUsage
  // is returned in place of the check's own result.
  if (request.sheet_out && !WriteContactSheet(request, err)) return kExitUsage;
  return whole ? kExitSuccess : kExitNotLoaded;
}

int RunDumpCharacter(Words args, std::FILE*, std::FILE* err) {
  if (args.size() != 1) {
    TellUsageError(err, "dump-character takes one DIR");
    return kExitUsage;
  }
  const std::string folder(args[0]);
  // A folder that is already there is accepted. EEXIST also comes back for a plain file of that
  // name, and then writing script.tsv into it fails. Parent folders are not made.
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    TellUsageError(err, folder + ": cannot be made (" + std::strerror(errno) + ")");
    return kExitUsage;
  }
  const std::string script = FormatScriptTable(builtin_script);
  // The && stops at the first file that cannot be written and leaves the earlier ones in place. A
  // second run on the same folder therefore fails at script.tsv, as that file already exists.
  const bool written = WriteNewFile(folder + "/script.tsv", script, err) &&
                       WriteResource(folder + "/sheet.bmp", kColourSheetResource, err) &&
                       WriteResource(folder + "/mask.bmp", kMaskSheetResource, err);
  return written ? kExitSuccess : kExitUsage;
}
