#include "settings/settings.h"

Settings active_settings = kDefaultSettings;
Settings saved_settings = kDefaultSettings;
char settings_path[kPathLength] = "";
