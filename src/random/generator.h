// GeneratorState: the additive lagged-Fibonacci generator, x(n) = x(n-17) + x(n-5) modulo 2^32.
// The same 16-bit seed always gives the same sequence; randomBelow draws without bias.
#pragma once

#include <cstdint>

struct GeneratorState {
  // The lag table; additions wrap modulo 2^32. Every user seeds before drawing; until then the
  // words hold the state after seeding with 0, so that even an unseeded draw ends.
  std::uint32_t words[17] = {0xE45FA96Cu, 0x9E34CB28u, 0xB8B5558Eu, 0x4751873Bu, 0x3A0C5928u, 0xA11F4FCAu,
                             0xA85F5AC8u, 0x3C906D65u, 0x281BFC01u, 0x9CF87F6Du, 0x10A092CFu, 0xF408F3F2u,
                             0x03C79689u, 0xAF48E649u, 0xD22BACF2u, 0x641F2704u, 0x8C43A1F4u};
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
