// On Windows the settings file stays beside the executable, wherever that is.
#include "platform/settings_place.h"

void PlaceSettingsFile(char*) {}

void PrepareSettingsDirectory(const char*) {}
