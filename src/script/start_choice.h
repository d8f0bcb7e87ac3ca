// What a run starts from: the random source's seed and the script. The
// shipped program starts from the clock and the built-in script
// (start_as_built.cpp); test builds link start_for_tests.cpp instead, where
// TAZU_SEED fixes the seed and TAZU_STILL chooses a cat that stands still.
#pragma once

#include <cstdint>

#include "script/script_text.h"

uint32_t StartSeed();
const ScriptText& StartScript();

// The shipped seed: the time to a tenth of a microsecond mixed with the
// process id, so that two cats started together still go their own ways.
uint32_t ClockSeed();
