// GeneratorState: the additive lagged-Fibonacci generator, x(n) = x(n-17) + x(n-5) modulo 2^32.
// The same 16-bit seed always gives the same sequence; randomBelow draws without bias.
#pragma once

#include <cstdint>

struct GeneratorState {
  std::uint32_t words[17] = {};   // the lag table; additions wrap modulo 2^32
  std::int16_t updateIndex = 0;   // the word the next step updates
  std::int16_t addendIndex = 12;  // the word the next step adds in
};

// Replaces the whole state from a signed 16-bit seed (85 steps of mixing).
void seedGenerator(GeneratorState& state, std::int16_t seed);

// One step, then bits 15 to 29 of the updated word: 0 to 32767.
std::int16_t nextRandom15(GeneratorState& state);

// A value from 0 to bound - 1, every value equally likely (low raw values are rejected).
// Requires: 1 <= bound <= 32767.
std::int16_t randomBelow(GeneratorState& state, std::int16_t bound);

// The low 16 bits of the calendar clock in seconds, as a signed seed.
std::int16_t clockSeed();
