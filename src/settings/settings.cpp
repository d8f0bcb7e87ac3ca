#include "settings/settings.h"

#include <cstdio>
#include <cstring>

#include "base/shared_state.h"
#include "platform/settings_place.h"

Settings active_settings = kDefaultSettings;
Settings saved_settings = kDefaultSettings;
char settings_path[kPathLength] = "";
char character_folder[kPathLength] = "";

namespace {

constexpr char kSection[] = "Setup";
constexpr char kFileName[] = "tazu.ini";
constexpr char kTemporaryPrefix[] = "taz";
// The directory must leave room for the file name and then some.
constexpr size_t kFileNameRoom = 13;

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

int32_t ReadValue(const char* key, int32_t fallback) {
  return static_cast<int32_t>(GetPrivateProfileIntA(kSection, key, fallback, settings_path));
}

// A hand-edited file may hold what the Options dialog never writes: an
// unknown mode would give a shapeless window, a timer of 0 would spin.
int32_t MendedMode(int32_t mode) {
  return mode >= Composite && mode <= RegionOnDemand ? mode : kDefaultSettings.mode;
}
// A timer beyond what the dialog accepts would hold the cat still for hours.
int32_t MendedTimer(int32_t timer) {
  return timer > 0 && timer <= kSlowestTimer ? timer : kDefaultSettings.timer;
}

void ReadMargins(Margins& margins) {
  margins.top = ReadValue("Top Margin", 0);
  margins.bottom = ReadValue("Bottom Margin", 0);
  margins.left = ReadValue("Left Margin", 0);
  margins.right = ReadValue("Right Margin", 0);
}

bool WriteValue(const char* path, const char* key, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileStringA(kSection, key, text, path) != FALSE;
}

bool WriteAllValues(const char* path) {
  const Settings& s = saved_settings;
  return WriteValue(path, "Mode", s.mode) && WriteValue(path, "Top Margin", s.margins.top) &&
         WriteValue(path, "Bottom Margin", s.margins.bottom) &&
         WriteValue(path, "Left Margin", s.margins.left) &&
         WriteValue(path, "Right Margin", s.margins.right) && WriteValue(path, "Timer", s.timer);
}

// A new empty file beside the settings file, of a name no file had: under a
// fixed name a link planted there would be written through, and two cats
// saving at once would write into one file.
bool CreateTemporary(char* temporary) {
  char directory[kPathLength];
  std::snprintf(directory, sizeof directory, "%s", settings_path);
  if (!CutToDirectory(directory)) std::strcpy(directory, ".");
  return GetTempFileNameA(directory, kTemporaryPrefix, 0, temporary) != 0;
}

// The temporary file becomes a copy of the settings file, so that lines the
// user added by hand survive the save; with no settings file it stays empty.
bool PrepareTemporary(const char* temporary) {
  if (GetFileAttributesA(settings_path) == INVALID_FILE_ATTRIBUTES) return true;
  return CopyFileA(settings_path, temporary, FALSE) != FALSE;
}

}  // namespace

// The scan covers the whole path, down to a lone leading '/', so that an
// executable in the root directory gives that directory.
int CutToDirectory(char* path) {
  for (size_t i = std::strlen(path); i > 0; --i) {
    if (!IsSeparator(path[i - 1])) continue;
    path[i] = '\0';
    return 1;
  }
  return 0;
}

void EndWithSeparator(char* directory) {
  size_t length = std::strlen(directory);
  if (length == 0 || IsSeparator(directory[length - 1]) || length + 1 >= kPathLength) return;
  directory[length] = std::strchr(directory, '/') && !std::strchr(directory, '\\') ? '/' : '\\';
  directory[length + 1] = '\0';
}

void AppendSettingsFileName(char* directory) {
  if (std::strlen(directory) + kFileNameRoom >= kPathLength) {
    std::strcpy(directory, kFileName);
  } else {
    std::strcat(directory, kFileName);
  }
}

void FindProgramDirectory(HINSTANCE instance, char* buffer) {
  if (GetModuleFileNameA(instance, buffer, kPathLength) > 0 && CutToDirectory(buffer)) return;
  buffer[0] = '\0';
  DWORD length = GetCurrentDirectoryA(kPathLength, buffer);
  if (length == 0 || length >= kPathLength) {
    buffer[0] = '\0';  // no usable directory: the bare name is used
    return;
  }
  EndWithSeparator(buffer);
}

void LocateSettingsFile() {
  FindProgramDirectory(nullptr, settings_path);
  AppendSettingsFileName(settings_path);
  PlaceSettingsFile(settings_path);
}

int UseSettingsFile(const char* file) {
  const bool absolute = IsSeparator(file[0]) || (file[0] != '\0' && file[1] == ':');
  char directory[kPathLength] = "";
  if (!absolute) {
    DWORD length = GetCurrentDirectoryA(kPathLength, directory);
    if (length == 0 || length >= kPathLength) return 0;
    EndWithSeparator(directory);
  }
  const int written = std::snprintf(settings_path, kPathLength, "%s%s", directory, file);
  if (written > 0 && written < kPathLength) return 1;
  settings_path[0] = '\0';
  return 0;
}

void ReadSettings() {
  active_settings.mode = saved_settings.mode = MendedMode(ReadValue("Mode", kDefaultSettings.mode));
  Margins& margins = active_settings.margins;
  ReadMargins(margins);
  if (!CheckMargins(margins.top, margins.left, margins.bottom, margins.right)) {
    MessageBoxA(nullptr, "Invalid Margin Values !", "Tazu", MB_OK | MB_ICONERROR);
    margins = {0, 0, 0, 0};
  }
  saved_settings.margins = margins;
  active_settings.timer = saved_settings.timer =
      MendedTimer(ReadValue("Timer", kDefaultSettings.timer));
  GetPrivateProfileStringA(kSection, "Character", "", character_folder, kPathLength, settings_path);
}

// All six keys go to a temporary file beside the settings file, which then
// replaces it in one rename: a save cut short leaves the old file whole.
int WriteSettings() {
  PrepareSettingsDirectory(settings_path);
  char temporary[kPathLength];
  if (!CreateTemporary(temporary)) return 0;
  bool saved = PrepareTemporary(temporary) && WriteAllValues(temporary) &&
               MoveFileExA(temporary, settings_path,
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!saved) DeleteFileA(temporary);
  return saved ? 1 : 0;
}

// Summed in 64 bits: margins large enough to overflow 32 bits are invalid.
int CheckMargins(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  if (top < 0 || left < 0 || bottom < 0 || right < 0) return 0;
  int64_t room_x = int64_t{screen_width} - frame_width - left - right;
  int64_t room_y = int64_t{screen_height} - frame_height - top - bottom;
  return room_x >= 0 && room_y >= 0 ? 1 : 0;
}
