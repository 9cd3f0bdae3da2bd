// SurrogateSummary: where one observed statistic stands among the same statistic of shuffled
// copies of its series: the copies' mean, SD, 2.5 / 50 / 97.5 % points, its percentile and z.
#pragma once

#include <limits>

inline constexpr double SurrogateMissing = std::numeric_limits<double>::quiet_NaN();

// The shares of the three points.
inline constexpr double SurrogateLowShare = 0.025;
inline constexpr double SurrogateMidShare = 0.5;
inline constexpr double SurrogateHighShare = 0.975;

struct SurrogateSummary {
  int used = 0;                         // copies that gave a value; the others are left out
  double mean = SurrogateMissing;       // sum in the order drawn, divided by used
  double sd = SurrogateMissing;         // divisor used - 1; missing with one copy
  double low = SurrogateMissing;        // the 2.5 % point
  double median = SurrogateMissing;     // the 50 % point
  double high = SurrogateMissing;       // the 97.5 % point
  double percentile = SurrogateMissing; // 100 * (copies below + half the copies equal) / used
  double z = SurrogateMissing;          // (observed - mean) / sd; see summariseSurrogates for sd = 0
};

// The point at share p of sorted[0 .. count-1] (ascending), interpolated linearly between order
// statistics: h = (count - 1) * p, j = the whole part of h, sorted[j] + (h - j) * (sorted[j+1] -
// sorted[j]), or sorted[j] when h is whole. Requires: count >= 1, 0 <= p <= 1.
double surrogatePoint(const double* sorted, int count, double p);

// Summarises values[0 .. count-1], in the order drawn; a NaN marks a copy whose statistic could
// not be computed and is left out. values is reordered (the usable values end up sorted at the
// front). With no usable copy every field but used is missing. When every usable copy gives the
// same value, the mean is that value and the SD 0 (with two copies or more); z is then 0 when the
// observed value equals it and missing otherwise. A missing observed value leaves percentile and
// z missing.
SurrogateSummary summariseSurrogates(double observed, double* values, int count);
