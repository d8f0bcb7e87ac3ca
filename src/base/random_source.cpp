/*
 * Advances one shared state per draw, so equal seeds replay equal sequences.
 */
#include "base/random_source.h"

uint32_t random_state = 1;

void SeedRandom(uint32_t seed) { random_state = seed; }

int32_t DrawRandom() {
  random_state = random_state * 214013u + 2531011u;
  return static_cast<int32_t>((random_state >> 16) & 0x7FFFu);
}
