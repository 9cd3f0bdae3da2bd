/*
 * Gathers the raw sums of two arrays in one pass and turns them into a correlation; the second
 * step also serves callers that already hold the sums.
 */
#include "parameters/width_choice/pearson_correlation.h"

#include <cmath>

double correlationFromSums(const CorrelationSums& sums) {
  const double spreadX = sums.count * sums.sumXX - sums.sumX * sums.sumX;
  const double spreadY = sums.count * sums.sumYY - sums.sumY * sums.sumY;
  // Written as negations so that NaN also gives 0, as do spreads that rounding pushed below zero.
  if (!(spreadX > 0.0) || !(spreadY > 0.0)) return 0.0;
  return (sums.count * sums.sumXY - sums.sumX * sums.sumY) / std::sqrt(spreadX * spreadY);
}

double pearsonCorrelation(const double* x, const double* y, int k) {
  CorrelationSums sums;
  for (int i = 0; i < k; ++i) {
    sums.sumX = sums.sumX + x[i];
    sums.sumY = sums.sumY + y[i];
    sums.sumXX = sums.sumXX + x[i] * x[i];
    sums.sumYY = sums.sumYY + y[i] * y[i];
    sums.sumXY = sums.sumXY + x[i] * y[i];
  }
  sums.count = static_cast<double>(k);
  return correlationFromSums(sums);
}
