// Many bounded draws at once: the values and the final state of a run of randomBelow calls with
// one bound, computed in bulk, bit for bit; and the skip that moves a state over such a run.
#pragma once

#include <cstdint>

#include "random/generator.h"

// The remainder v mod bound of a raw value by multiplications and shifts in 64 bits (Lemire's
// direct remainder with a 48-bit fraction): exact for every v below 2^32 and bound from 1 to
// 32767, since 48 bits cover the 32 bits of v and the 15 of the bound.
struct BoundedRemainder {
  std::uint64_t magic = 0;       // 2^48 / bound rounded up
  std::uint64_t bound = 1;
  std::uint32_t rejectUpTo = 0;  // 2147483647 mod bound: randomBelow draws again at or below it
};

// Requires: 1 <= bound <= 32767.
BoundedRemainder boundedRemainder(std::int16_t bound);

inline constexpr int RemainderFractionBits = 48;

inline std::uint32_t remainderOf(const BoundedRemainder& r, std::uint32_t value) {
  const std::uint64_t fraction = (r.magic * value) & ((std::uint64_t{1} << RemainderFractionBits) - 1);
  return static_cast<std::uint32_t>((fraction * r.bound) >> RemainderFractionBits);
}

// draws[0 .. count-1] and the state afterwards are exactly those of count calls of
// randomBelow(state, bound), rejections included. Requires: 1 <= bound <= 32767, count >= 0.
void drawManyBelow(GeneratorState& state, std::int16_t bound, int count, std::int16_t* draws);

// Leaves state exactly where count calls of randomBelow(state, bound) leave it, without forming
// the values: it only tells the rare rejected raw values apart. Requires: 1 <= bound <= 32767,
// count >= 0.
void skipDrawsBelow(GeneratorState& state, std::int16_t bound, std::int64_t count);
