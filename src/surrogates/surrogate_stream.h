// The random stream of one series' shuffled copies: a generator state made from the run's seed
// and the series' place in the file alone, and the shuffle that draws from it.
#pragma once

#include <cstdint>
#include <utility>

#include "random/generator.h"

// The longest series a shuffle takes: its bounds must fit randomBelow.
inline constexpr int MaxShuffled = 32767;

// The state after seedGenerator(seed), with every word mixed with a hash of (seed, ordinal) and
// 68 steps made. The same seed and ordinal always give the same state, whichever thread asks;
// it never touches the state the lag test or the temporary name draw from.
GeneratorState surrogateGenerator(std::int16_t seed, long long ordinal);

// Puts values[0 .. n-1] in a random order, every order equally likely: for k = n-1 down to 1,
// values[k] is exchanged with values[randomBelow(k + 1)]. Requires: 0 <= n <= MaxShuffled.
template <typename Value>
void shuffleValues(GeneratorState& state, Value* values, int n) {
  for (int k = n - 1; k >= 1; --k) {
    const int j = randomBelow(state, static_cast<std::int16_t>(k + 1));
    std::swap(values[k], values[j]);
  }
}
