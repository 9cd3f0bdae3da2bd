// Rounding helpers for the lower bounds of the bin-width score: the neighbours of a double, 128-bit
// sums in extended precision, and a floor under the sum of squares the score computes.
#pragma once

#include <cmath>
#include <cstdint>

#include "convert/width_walk.h"

// The next double away from zero of a finite one at or above +0.
inline double nextAwayFromZero(double value) {
  std::uint64_t bits;
  __builtin_memcpy(&bits, &value, sizeof bits);
  bits += 1;
  __builtin_memcpy(&value, &bits, sizeof value);
  return value;
}

// The next double toward zero of a positive finite one.
inline double nextTowardZero(double value) {
  std::uint64_t bits;
  __builtin_memcpy(&bits, &value, sizeof bits);
  bits -= 1;
  __builtin_memcpy(&value, &bits, sizeof value);
  return value;
}

// A 128-bit sum in extended precision, as the conversion rounds it; the sums nearly always fit
// 64 bits, whose conversion is one instruction instead of a library call.
inline long double extended(WideSum value) {
  const bool narrow = value >= WideSum{INT64_MIN} && value <= WideSum{INT64_MAX};
  return narrow ? static_cast<long double>(static_cast<std::int64_t>(value)) : static_cast<long double>(value);
}

inline constexpr long double RoundingUnit = 1.0L / 9007199254740992.0L;  // 2^-53
inline constexpr long double SafeRounding = 4.0L * RoundingUnit;         // one rounding, with room to spare

inline constexpr long double BoundSlack = 1.0L + 1.0L / 1099511627776.0L;  // 2^-40 for the rounding of a bound

// A bound on |r| as the score computes it where all of the L shared D are the same, so that the
// exact correlation is 0: the rounding of the sums of products (C and the sums of R are exact), over
// the least spread of R that is not 0 once computed (2^-53 of its terms), with C's computed
// spread spreadX > 0 and the sum of |C| over the L positions.
inline long double equalGapsCorrelation(int L, long double sumAbsC, double spreadX) {
  const long double rootHalfUnit = 1.0L / (67108864.0L * std::sqrt(2.0L));  // 2^-26.5
  return (static_cast<long double>(L) + 4.0L) * rootHalfUnit * sumAbsC / std::sqrt(static_cast<long double>(spreadX));
}

// A double no larger than the sum of squares of `shared` terms that the score computes (in any
// of its ways) when the exact sum of the squares is at least `exact` >= 0.
inline double squaresFloor(WideSum exact, int shared) {
  const long double shrink = 1.0L - (static_cast<long double>(shared) + 6.0L) * SafeRounding;
  double squares = static_cast<double>(extended(exact) * shrink);
  // Two steps toward zero, and never below it.
  squares = squares > 0.0 ? nextTowardZero(squares) : 0.0;
  squares = squares > 0.0 ? nextTowardZero(squares) : 0.0;
  return squares;
}

// A double no larger than the score's first term, the root mean square over spread + 1, when the
// exact sum of the squares of its `shared` terms is at least `exact` >= 0.
inline double rootMeanSquareFloor(WideSum exact, int shared, double spread) {
  const double rootMeanSquare = std::sqrt(squaresFloor(exact, shared) / static_cast<double>(shared));
  return rootMeanSquare / (spread + 1.0);
}
