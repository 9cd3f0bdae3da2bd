/*
 * Places one observed statistic among those of shuffled copies. summariseSurrogates drops the NaNs
 * and sums in the order drawn, then sorts in place; the points and the percentile depend on that
 * sorting. An early return leaves the fields not yet set at NaN.
 */
#include "surrogates/surrogate_summary.h"

#include <algorithm>
#include <cmath>

double surrogatePoint(const double* sorted, int count, double p) {
  const double h = static_cast<double>(count - 1) * p;
  const double whole = std::floor(h);
  const int j = static_cast<int>(whole);
  const double fraction = h - whole;
  // At p = 1 the position is the last value, which has no neighbour to interpolate with; this test
  // keeps the read inside the array.
  if (fraction == 0.0 || j + 1 >= count) return sorted[j];
  return sorted[j] + fraction * (sorted[j + 1] - sorted[j]);
}

SurrogateSummary summariseSurrogates(double observed, double* values, int count) {
  SurrogateSummary summary;
  int used = 0;
  double sum = 0.0;
  for (int q = 0; q < count; ++q) {
    if (std::isnan(values[q])) continue;
    sum = sum + values[q];
    // used never passes q, so packing overwrites only values already read.
    values[used++] = values[q];
  }
  summary.used = used;
  if (used == 0) return summary;
  summary.mean = sum / static_cast<double>(used);
  std::sort(values, values + used);
  const bool allEqual = values[0] == values[used - 1];
  // Sum and division may round away from the common value, and the exact comparison for z would
  // then fail.
  if (allEqual) summary.mean = values[0];
  if (used >= 2) {
    if (allEqual) {
      summary.sd = 0.0;
    } else {
      // The squares are summed in sorted order, which any order of drawing gives alike.
      double squares = 0.0;
      for (int q = 0; q < used; ++q) {
        const double deviation = values[q] - summary.mean;
        squares = squares + deviation * deviation;
      }
      summary.sd = std::sqrt(squares / static_cast<double>(used - 1));
    }
  }
  summary.low = surrogatePoint(values, used, SurrogateLowShare);
  summary.median = surrogatePoint(values, used, SurrogateMidShare);
  summary.high = surrogatePoint(values, used, SurrogateHighShare);
  if (std::isnan(observed)) return summary;
  const double* firstNotBelow = std::lower_bound(values, values + used, observed);
  const double* firstAbove = std::upper_bound(values, values + used, observed);
  const double below = static_cast<double>(firstNotBelow - values);
  const double equal = static_cast<double>(firstAbove - firstNotBelow);
  // Copies 1, 2, 2, 3 and an observed 2 give 100 * (1 + 0.5 * 2) / 4 = 50.
  summary.percentile = 100.0 * (below + 0.5 * equal) / static_cast<double>(used);
  if (summary.sd > 0.0) {
    summary.z = (observed - summary.mean) / summary.sd;
  } else if (summary.sd == 0.0 && observed == summary.mean) {
    summary.z = 0.0;
  }
  return summary;
}
