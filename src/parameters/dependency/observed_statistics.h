// ObservedStatistics: what one binary series shows: autocorrelations, run values, run rows,
// A-index and stay probabilities. computeObservedStatistics is pure; counts are exact integers.
#pragma once

#include <cstdint>

#include "parameters/dependency/binary_series.h"

inline constexpr int LagCount = 10;          // lags 1..10 and run lengths 1..10
inline constexpr double RunCutoff = 0.01;    // run lengths from the first u_m below this are left out
inline constexpr int MinRunRows = 3;
inline constexpr int MinSeriesValues = 11;   // the shortest series every statistic is defined for

struct ObservedStatistics {
  double observedAutocorrelation[LagCount] = {};  // r_k at index k - 1
  double observedRun[LagCount] = {};              // u_m at index m - 1
  int runRows = MinRunRows;                       // L: run lengths 1..L take part in the models
  std::int64_t changeCount = 0;                   // D
  double observedAIndex = 0.0;                    // d = D / (n - 1)
  std::int32_t transitionCount[2][2] = {};        // [earlier is 1][later is 1]: c00, c01 / c10, c11
  double stayZero = 0.0;                          // P00
  double stayOne = 0.0;                           // P11
};

// Requires: 0 <= series.count <= MaxSeriesValues. Every statistic is as defined for
// count >= MinSeriesValues; for a shorter series a ratio whose denominator is not positive is 0.
// Values other than 0 and 1 enter the products as integers (wrapping beyond 64 bits).
ObservedStatistics computeObservedStatistics(const BinarySeries& series);
