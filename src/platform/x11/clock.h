// The layer's one clock, for timers, message times and the waits between.
#pragma once

#include <cstdint>

// Milliseconds on a clock that never goes back.
int64_t NowMs();
