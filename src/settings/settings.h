// The six settings kept in tazu.ini, their two copies, and the Margins rule.
#pragma once

#include <cstdint>

#include "platform/settings_place.h"
#include "platform/winapi.h"

enum DisplayMode : int32_t { Composite = 0, RegionCache = 1, RegionOnDemand = 2 };

struct Margins {
  int32_t top;
  int32_t left;
  int32_t bottom;
  int32_t right;
};

struct Settings {
  int32_t mode;
  Margins margins;
  int32_t timer;  // tick period in milliseconds
};

inline constexpr Settings kDefaultSettings = {RegionCache, {0, 0, 0, 0}, 150};
// The slowest tick the Options dialog accepts, in milliseconds.
inline constexpr int32_t kSlowestTimer = 1000;

extern Settings active_settings;  // fixed for the run
extern Settings saved_settings;   // what the Options dialog edits and saves
extern char settings_path[kPathLength];
// The folder of the character to start with (`Character` in [Setup], or
// --character); empty for the built-in cat. A save leaves the key as it is.
extern char character_folder[kPathLength];

void FindProgramDirectory(HINSTANCE instance, char* buffer);
void LocateSettingsFile();
// Names the settings file outright (the --settings option); a relative name
// is taken from the current directory. 0 when the full name is too long.
int UseSettingsFile(const char* file);
// Reads the six values and the character folder.
void ReadSettings();
// 1 when all six values reached the file, 0 when it could not be written.
int WriteSettings();
int CheckMargins(int32_t top, int32_t left, int32_t bottom, int32_t right);

// The steps of LocateSettingsFile, apart so that they can be checked without
// the real executable's path. Each works in place on a kPathLength buffer.
// Cuts a path just after its last '\\', '/' or ':'; 0 when it has none.
int CutToDirectory(char* path);
// Appends a separator (the one the path already uses) unless it ends in one.
void EndWithSeparator(char* directory);
// Appends "tazu.ini", or becomes the bare "tazu.ini" when the directory is
// too long for the full name to fit.
void AppendSettingsFileName(char* directory);
