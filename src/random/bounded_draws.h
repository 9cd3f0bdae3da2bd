// Many bounded draws at once: the values and the final state of a run of randomBelow calls with
// one bound, computed in bulk, bit for bit; and the skip that moves a state over such a run.
#pragma once

#include <cstdint>

#include "random/generator.h"

// The remainder v mod bound of a raw value by one multiplication with the reciprocal of the
// bound in double and one correction, exact for every v below 2^32 and bound from 1 to 32767:
// the product is within 2^-20 of v / bound, closer than 1 / bound, so its whole part is the
// quotient or, when bound divides v, possibly one less, and the correction takes bound off.
struct BoundedRemainder {
  double reciprocal = 1.0;       // 1 / bound, rounded
  std::uint32_t bound = 1;
  std::uint32_t rejectUpTo = 0;  // 2147483647 mod bound: randomBelow draws again at or below it
};

// Requires: 1 <= bound <= 32767.
BoundedRemainder boundedRemainder(std::int16_t bound);

inline std::uint32_t remainderOf(const BoundedRemainder& r, std::uint32_t value) {
  const auto quotient = static_cast<std::uint32_t>(static_cast<double>(value) * r.reciprocal);
  const std::uint32_t remainder = value - quotient * r.bound;
  return remainder >= r.bound ? remainder - r.bound : remainder;
}

// draws[0 .. count-1] and the state afterwards are exactly those of count calls of
// randomBelow(state, bound), rejections included. Requires: 1 <= bound <= 32767, count >= 0.
void drawManyBelow(GeneratorState& state, std::int16_t bound, int count, std::int16_t* draws);

// Leaves state exactly where count calls of randomBelow(state, bound) leave it, without forming
// the values: it only tells the rare rejected raw values apart. Requires: 1 <= bound <= 32767,
// count >= 0.
void skipDrawsBelow(GeneratorState& state, std::int16_t bound, std::int64_t count);
