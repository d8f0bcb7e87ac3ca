// The six settings kept in tazu.ini, their two copies, and the Margins rule.
#pragma once

#include <cstdint>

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

inline constexpr int kPathLength = 260;
inline constexpr Settings kDefaultSettings = {RegionCache, {0, 0, 0, 0}, 150};

extern Settings active_settings;  // fixed for the run
extern Settings saved_settings;   // what the Options dialog edits and saves
extern char settings_path[kPathLength];

void FindProgramDirectory(HINSTANCE instance, char* buffer);
void LocateSettingsFile();
void ReadSettings();
// 1 when all six values reached the file, 0 when it could not be written.
int WriteSettings();
int CheckMargins(int32_t top, int32_t left, int32_t bottom, int32_t right);
