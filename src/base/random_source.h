// The program's one random source: a 32-bit linear congruential generator
// whose draws lie in 0..32767. The state is 1 until it is seeded.
#pragma once

#include <cstdint>

inline constexpr int32_t kRandomMax = 32767;

extern uint32_t random_state;

void SeedRandom(uint32_t seed);
int32_t DrawRandom();
