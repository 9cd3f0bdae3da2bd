// wholeQuotient: num div den for whole numbers below 2^53, by a division in double and one
// correction, which costs less than a division of 64-bit integers.
#pragma once

#include <cstdint>

// num div den. Requires: 0 <= num < 2^53, den >= 1. The double quotient is correctly rounded,
// so it lies within one of the true one.
inline std::int64_t wholeQuotient(std::int64_t num, std::int64_t den) {
  std::int64_t q = static_cast<std::int64_t>(static_cast<double>(num) / static_cast<double>(den));
  if (q * den > num) {
    --q;
  } else if ((q + 1) * den <= num) {
    ++q;
  }
  return q;
}
