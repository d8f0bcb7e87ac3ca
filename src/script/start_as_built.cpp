/*
 * Starts the run from the clock's seed and the compiled-in script.
 */
#include "script/start_choice.h"

uint32_t StartSeed() { return ClockSeed(); }

const ScriptText& StartScript() { return builtin_script; }
