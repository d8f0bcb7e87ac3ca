/*
 * Loads a character folder all or nothing. The Read functions each take one file into a
 * CharacterParts, and ReadParts runs them all, so one pass shows the problems of several files.
 * Only when every part is sound does LoadPartsScript load a script, and only after that does
 * LoadStartCharacter move the bitmaps and texts into the globals; otherwise it releases the parts
 * and loads the built-in script. CheckCharacter takes the same path but gives everything back. The
 * bitmap handles are plain, so each path has to either hand them on or delete them.
 */
#include "render/character.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "base/random_source.h"
#include "platform/data_files.h"
#include "render/mask_sheet.h"
#include "script/script_loader.h"
#include "script/script_table_file.h"
#include "script/start_choice.h"
#include "settings/settings.h"

// The extra byte holds the terminator; FitsLine has already held both lines to their limits, so
// the copies in LoadStartCharacter cut nothing.
char character_name[kAboutNameLength + 1] = "";
char character_credit[kAboutCreditLength + 1] = "";
HBITMAP character_sheet = nullptr;
HBITMAP character_mask = nullptr;

namespace {

// What a folder supplied; each part null when it stays built in.
struct CharacterParts {
  std::unique_ptr<ScriptTable> table;
  std::string name;  // empty: ours
  std::string credit;
  // Nothing deletes these two when the struct goes out of scope, unlike the table: ReleaseParts
  // must run unless the globals have taken them.
  HBITMAP sheet = nullptr;
  HBITMAP mask = nullptr;
};

[[gnu::format(printf, 1, 2)]] void Tell(const char* format, ...) {
  char text[kPathLength * 2 + 256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  ShowScriptMessage(text);
}

// Takes the handle by reference to null it, so releasing the same one again does nothing.
void Release(HBITMAP& picture) {
  if (picture != nullptr) DeleteObject(picture);
  picture = nullptr;
}

void ReleaseParts(CharacterParts& parts) {
  parts.table.reset();
  Release(parts.sheet);
  Release(parts.mask);
}

// The folder is copied first because EndWithSeparator works on the buffer in place. A folder of
// kPathLength bytes or more is cut to fit; the file name is added outside the buffer and is not.
std::string PartPath(const char* folder, const char* name) {
  char directory[kPathLength];
  std::snprintf(directory, sizeof directory, "%s", folder);
  EndWithSeparator(directory);
  return std::string(directory) + name;
}

// False, after its message, for what cannot be read; true for a read file
// and for a missing one (`present` tells them apart).
bool Readable(DataFileStatus status, const std::string& path, bool& present) {
  present = status == kDataRead;
  switch (status) {
    case kDataRead:
    case kDataMissing:
      return true;
    case kDataNotRegular:
      Tell("The character file %s is not a regular file.", path.c_str());
      return false;
    case kDataTooLarge:
      Tell("The character file %s is too large.", path.c_str());
      return false;
    case kDataNotBitmap:
      Tell(
          "The character file %s is not a bitmap file that can be read: it is truncated or of "
          "an unknown format.",
          path.c_str());
      return false;
    default:
      Tell("The character file %s cannot be read.", path.c_str());
      return false;
  }
}

bool ReadScriptPart(const char* folder, CharacterParts& parts) {
  const std::string path = PartPath(folder, "script.tsv");
  std::string bytes;
  bool present = false;
  if (!Readable(ReadDataFile(path.c_str(), kLargestScriptFile, bytes), path, present)) {
    return false;
  }
  if (!present) return true;
  parts.table = std::make_unique<ScriptTable>();
  LineError error;
  // The parser fills the table as it goes, so a failed one is dropped below rather than left half
  // filled.
  if (ParseScriptTable(bytes, *parts.table, error)) return true;
  Tell("%s:%d: %s", path.c_str(), error.line, error.message.c_str());
  parts.table.reset();
  return false;
}

// The first line of `text` (without its CR), and the rest after it.
std::string_view TakeLine(std::string_view& text) {
  // With no newline left, the whole text is the line and the rest becomes empty. For
  // "Cat\r\nFree", end is 4: the line "Cat\r" loses its CR and "Free" remains, which the next call
  // returns whole.
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The limit counts bytes, not characters, so a letter that takes two bytes in UTF-8 counts twice.
bool FitsLine(std::string_view line, size_t limit, const std::string& path, const char* what) {
  if (line.size() <= limit) return true;
  Tell("The character file %s has a %s of %d bytes; at most %d are shown.", path.c_str(), what,
       static_cast<int>(line.size()), static_cast<int>(limit));
  return false;
}

// about.txt: the name on its first line, the credit line on its second.
bool ReadAboutPart(const char* folder, CharacterParts& parts) {
  const std::string path = PartPath(folder, "about.txt");
  std::string bytes;
  bool present = false;
  constexpr size_t kLargestAbout = 4096;
  if (!Readable(ReadDataFile(path.c_str(), kLargestAbout, bytes), path, present)) return false;
  if (!present) return true;
  // The name and credit are views into `bytes`, valid only while it lives unchanged; storing them
  // in `parts` makes the copies that outlast this function.
  std::string_view text = bytes;
  const std::string_view name = TakeLine(text);
  const std::string_view credit = TakeLine(text);
  // An empty file ends here too. An empty or absent credit line is accepted.
  if (name.empty()) {
    Tell("The character file %s has no name on its first line.", path.c_str());
    return false;
  }
  if (!FitsLine(name, kAboutNameLength, path, "name") ||
      !FitsLine(credit, kAboutCreditLength, path, "credit line")) {
    return false;
  }
  parts.name = name;
  parts.credit = credit;
  return true;
}

// A bitmap file of the sheets' size, or missing; `bits` 1 asks for a mask.
// With `key_mask`, the mask its cyan implies comes with it.
bool ReadSheetPart(const char* folder, const char* name, int32_t bits, HBITMAP& picture,
                   HBITMAP* key_mask = nullptr) {
  const std::string path = PartPath(folder, name);
  BitmapFile file{};
  bool present = false;
  if (!Readable(LoadBitmapFile(path.c_str(), file, kSheetBackground, key_mask), path, present)) {
    return false;
  }
  if (!present) return true;
  // Handed over before the checks, so that a bitmap refused below is still in `parts` for
  // ReleaseParts to delete.
  picture = file.bitmap;
  if (file.width != kSheetWidth || file.height != kSheetHeight) {
    Tell(
        "The character file %s is %d by %d pixels; a sheet is %d by %d (10 by 17 images of 50 "
        "by 50).",
        path.c_str(), file.width, file.height, kSheetWidth, kSheetHeight);
    return false;
  }
  // Only a mask is held to a depth; the colour sheet is asked for with 0 and may have any depth
  // the loader reads.
  if (bits == 1 && file.bits_per_pixel != 1) {
    Tell("The character file %s has %d bits a pixel; a mask sheet has 1.", path.c_str(),
         file.bits_per_pixel);
    return false;
  }
  return true;
}

// Reads every part, telling each problem; true when all that is there is
// sound (a sheet without a mask beside it brings the one its cyan implies).
bool ReadParts(const char* folder, CharacterParts& parts) {
  const DWORD attributes = GetFileAttributesA(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    Tell("The character folder %s cannot be found.", folder);
    return false;
  }
  bool sound = ReadScriptPart(folder, parts);
  HBITMAP derived = nullptr;
  // The call stands left of `&& sound` so that it runs even after an earlier part failed; the
  // other way round, the first problem would hide the rest.
  sound = ReadSheetPart(folder, "sheet.bmp", 0, parts.sheet, &derived) && sound;
  sound = ReadSheetPart(folder, "mask.bmp", 1, parts.mask) && sound;
  sound = ReadAboutPart(folder, parts) && sound;
  // A mask.bmp wins over the derived mask, which is then deleted here as nothing else holds it.
  // This runs for unsound parts as well, so `derived` never leaks.
  if (parts.mask == nullptr) {
    parts.mask = derived;
  } else if (derived != nullptr) {
    DeleteObject(derived);
  }
  return sound;
}

// The loader and checker show their own messages.
int LoadPartsScript(const CharacterParts& parts) {
  // Seeded before either script is loaded, the folder's or the built-in one that stands in when
  // there is no script.tsv.
  SeedRandom(StartSeed());
  return parts.table ? LoadScriptText(parts.table->Text()) : LoadScriptText(StartScript());
}

}  // namespace

int LoadStartCharacter(const char* folder) {
  if (folder[0] == '\0') return LoadScript();
  CharacterParts parts;
  // The script is loaded last, so a folder with a bad sheet never replaces the script with its
  // own.
  if (ReadParts(folder, parts) && LoadPartsScript(parts)) {
    // The globals own the bitmaps from here, which is why this path returns without ReleaseParts.
    character_sheet = parts.sheet;
    character_mask = parts.mask;
    std::snprintf(character_name, sizeof character_name, "%s", parts.name.c_str());
    std::snprintf(character_credit, sizeof character_credit, "%s", parts.credit.c_str());
    return 1;
  }
  ReleaseParts(parts);
  return LoadScript();
}

int CheckCharacter(const char* folder) {
  CharacterParts parts;
  const int sound = ReadParts(folder, parts) && LoadPartsScript(parts);
  // Only a script that did load is freed; the bitmaps are released either way, as a failed check
  // may have read some.
  if (sound) FreeScript();
  ReleaseParts(parts);
  return sound;
}

// Deletes whatever handle is still set, so whoever takes a sheet must null its global first.
void ReleaseCharacterSheets() {
  Release(character_sheet);
  Release(character_mask);
}
