// The two quotients of binning: the natural bin of a time (the bin, from 0, that holds it at a
// width) and the bins a record needs at a width; every scalar use of either calls these.
#pragma once

#include <cstdint>

// A width with its reciprocal, taken once for the many times divided by it.
struct WidthDivisor {
  std::int64_t width = 1;
  double reciprocal = 1.0;
};

// Requires: width >= 1.
inline WidthDivisor divisorOf(std::int64_t width) { return {width, 1.0 / static_cast<double>(width)}; }

// The natural bin of a time `offset` units after the first: (offset - 1) div width, the bin j with
// j * width < offset <= (j + 1) * width; -1 for a time at or before the first. By the reciprocal
// and one correction each way: below 2^52 the product lies within one of the quotient, and
// every product of the corrections is a whole number that 64 bits hold.
// Requires: |offset| < 2^52, width < 2^52, and divisor from divisorOf.
inline std::int64_t naturalBin(std::int64_t offset, const WidthDivisor& divisor) {
  const std::int64_t num = offset - 1;
  std::int64_t q = static_cast<std::int64_t>(static_cast<double>(num) * divisor.reciprocal);
  q -= q * divisor.width > num ? 1 : 0;
  q += (q + 1) * divisor.width <= num ? 1 : 0;
  return num < 0 ? -1 : q;
}

// The bins from the first time to the last, `span` units after it: (span + width - 1) div width,
// truncated toward zero; 0 or less when the last time is not after the first.
// Requires: width >= 1; span + width below 2^63.
inline std::int64_t binsForSpan(std::int64_t span, std::int64_t width) { return (span + width - 1) / width; }

// The same count read off the natural bin of the last time where that is at hand already (the
// walk's bins, a block's bins): for a span s >= 1, (s + w - 1) div w = (s - 1) div w + 1.
inline std::int64_t binsThroughLastBin(std::int64_t lastBin) { return lastBin + 1; }
