#include "surrogates/surrogate_stream.h"

namespace {

// One step of the splitmix64 sequence: a well-spread 64-bit word from a counter.
std::uint64_t mixStep(std::uint64_t& counter) {
  counter += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = counter;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

GeneratorState surrogateGenerator(std::int16_t seed, long long ordinal) {
  GeneratorState state;
  seedGenerator(state, seed);
  std::uint64_t counter = (std::uint64_t{static_cast<std::uint16_t>(seed)} << 48) ^ static_cast<std::uint64_t>(ordinal);
  for (std::uint32_t& word : state.words) word ^= static_cast<std::uint32_t>(mixStep(counter) >> 32);
  // An odd word keeps the additive generator's full period.
  state.words[0] |= 1u;
  for (int step = 0; step < 4 * 17; ++step) (void)nextRandom15(state);
  return state;
}
