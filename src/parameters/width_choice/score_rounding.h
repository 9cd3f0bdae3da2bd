// Rounding helpers for the lower bounds of the bin-width score: the neighbours of a double, 128-bit
// sums in extended precision, a floor under the sum of squares and a ceiling over r r as the score
// computes them.
#pragma once

#include <cmath>
#include <cstdint>

#include "parameters/width_choice/exact_sums.h"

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

// Bounds of the exact sums of D over the shared positions of one stretch or several.
struct SumRanges {
  WideSum cdLow = 0, cdHigh = 0;  // sum of C_i * D_i
  WideSum ddLow = 0;              // sum of D_i * D_i
  WideSum dLow = 0, dHigh = 0;    // sum of D_i
  WideSum absCDHigh = 0;          // sum of |C_i| * D_i

  static SumRanges of(const GapSums& sums) {
    return {sums.sumCD, sums.sumCD, sums.sumDD, sums.sumD, sums.sumD, sums.sumAbsCD};
  }
  void widen(const GapSums& sums) {
    cdLow = sums.sumCD < cdLow ? sums.sumCD : cdLow;
    cdHigh = sums.sumCD > cdHigh ? sums.sumCD : cdHigh;
    ddLow = sums.sumDD < ddLow ? sums.sumDD : ddLow;
    dLow = sums.sumD < dLow ? sums.sumD : dLow;
    dHigh = sums.sumD > dHigh ? sums.sumD : dHigh;
    absCDHigh = sums.sumAbsCD > absCDHigh ? sums.sumAbsCD : absCDHigh;
  }
};

// A double at least r r as the score computes it, at every width, for every placement whose
// sums over its `shared` positions lie in the ranges, with C's computed sum sumX and spread
// spreadX > 0; -1 where D may be nearly constant, so that the computed spread of R is noise.
// The correlation as the score computes it: the sums of C are fixed, those of R scale with the
// width; rounding is bounded term by term, and the width cancels from the bound. Every part of
// the bound grows with the size of N cd - sumX sumD, with |cd|, sumD and the sum of |C| D, and
// falls with the sum of D D, so the ends of the ranges bound it.
inline double correlationSquareOver(const SumRanges& ranges, int shared, double sumX, double spreadX) {
  constexpr long double Safe = SafeRounding;
  const long double N = shared;
  const long double L = shared;
  const long double x = sumX;
  const long double dLow = extended(ranges.dLow);
  const long double dHigh = extended(ranges.dHigh);
  const long double spreadD = N * extended(ranges.ddLow) * (1.0L - (L + 3.0L) * Safe) -
                              dHigh * dHigh * (1.0L + 4.0L * Safe);
  if (!(spreadD > 0.0L)) return -1.0;
  const long double cdLow = extended(ranges.cdLow);
  const long double cdHigh = extended(ranges.cdHigh);
  // N cd - sumX sumD is linear in both, so of most size at a corner.
  const long double corners[4] = {N * cdLow - x * dLow, N * cdLow - x * dHigh, N * cdHigh - x * dLow,
                                  N * cdHigh - x * dHigh};
  long double spread = 0.0L;
  for (const long double corner : corners) spread = std::fabs(corner) > spread ? std::fabs(corner) : spread;
  const long double cd = std::fabs(cdLow) > std::fabs(cdHigh) ? std::fabs(cdLow) : std::fabs(cdHigh);
  const long double numerator = spread + N * (L + 3.0L) * Safe * extended(ranges.absCDHigh) +
                                (N * cd + std::fabs(x) * dHigh) * 4.0L * Safe;
  // The bound numerator / (root(spreadX spreadD) (1 - 4 Safe)) * (1 + 4 Safe), squared without
  // the root; the slack covers the rounding of the squares and the quotient.
  constexpr long double Widen = (1.0L + 4.0L * Safe) / (1.0L - 4.0L * Safe);
  const long double square = numerator * numerator / (static_cast<long double>(spreadX) * spreadD) * (Widen * Widen);
  return nextAwayFromZero(static_cast<double>(square * BoundSlack));
}
