#include <ctime>

#include "script/start_choice.h"

uint32_t StartSeed() { return static_cast<uint32_t>(std::time(nullptr)); }

const ScriptText& StartScript() { return builtin_script; }
