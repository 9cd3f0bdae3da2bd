/*
 * Steps a table of 17 words and turns them into 15-bit values or bounded draws. The public calls
 * all work through step, which moves both indices and adds one word into another. The caller owns
 * the state, so the order of calls on it decides each value.
 */
#include "random/generator.h"

#include <ctime>
#include <initializer_list>

namespace {

// The indices move before the addition, so afterwards updateIndex names the word just written;
// seeding relies on this.
std::uint32_t step(GeneratorState& state) {
  if (++state.updateIndex == 17) state.updateIndex = 0;
  if (++state.addendIndex == 17) state.addendIndex = 0;
  state.words[state.updateIndex] += state.words[state.addendIndex];
  return state.words[state.updateIndex];
}

// Arithmetic shift of a 32-bit word taken as signed: copies of the sign bit come in at the top.
std::uint32_t shiftDownArithmetic(std::uint32_t word, int bits) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(word) >> bits);
}

}  // namespace

void seedGenerator(GeneratorState& state, std::int16_t seed) {
  int s = seed;
  for (int k = 0; k < 17; ++k) {
    // Bit k of the seed picks word k; the seventeenth repeats the sign bit. Seed 1 gives
    // 0xCCCCCCCC, then sixteen times 0x55555555.
    std::uint32_t word = (s & 1) != 0 ? 0xCCCCCCCCu : 0x55555555u;
    if (seed < 0) word ^= 0xF0F0F0F0u;
    state.words[k] = word;
    s >>= 1;  // arithmetic on a negative int: the sign bit stays
  }
  state.updateIndex = 0;
  state.addendIndex = 12;
  for (int shift : {1, 2, 4, 8, 16}) {
    for (int repeat = 0; repeat < 17; ++repeat) {
      nextRandom15(state);
      state.words[state.updateIndex] += shiftDownArithmetic(state.words[state.updateIndex], shift);
      state.words[state.addendIndex] += state.words[state.addendIndex] << shift;
    }
  }
}

std::int16_t nextRandom15(GeneratorState& state) {
  return static_cast<std::int16_t>((step(state) >> 15) & 0x7FFFu);
}

std::int16_t randomBelow(GeneratorState& state, std::int16_t bound) {
  const std::uint32_t n = static_cast<std::uint32_t>(bound);
  // For bound 10 this is 7: rejecting 0 to 7 leaves 2147483640 values, a multiple of 10.
  const std::uint32_t rejectUpTo = 2147483647u % n;
  for (;;) {
    std::uint32_t value = step(state) & 0x7FFFFFFFu;
    if (value > rejectUpTo) return static_cast<std::int16_t>(value % n);
  }
}

std::int16_t clockSeed() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(std::time(nullptr)) & 0xFFFFu));
}
