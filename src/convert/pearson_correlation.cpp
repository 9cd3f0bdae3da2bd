/*
 * Gathers five sums in one pass and forms the correlation from them, so no means are needed first.
 */
#include "convert/pearson_correlation.h"

#include <cmath>

double pearsonCorrelation(const double* x, const double* y, int k) {
  double sumX = 0.0;
  double sumY = 0.0;
  double sumXX = 0.0;
  double sumYY = 0.0;
  double sumXY = 0.0;
  for (int i = 0; i < k; ++i) {
    sumX = sumX + x[i];
    sumY = sumY + y[i];
    sumXX = sumXX + x[i] * x[i];
    sumYY = sumYY + y[i] * y[i];
    sumXY = sumXY + x[i] * y[i];
  }
  const double count = static_cast<double>(k);
  const double spreadX = count * sumXX - sumX * sumX;
  const double spreadY = count * sumYY - sumY * sumY;
  // Negated comparisons also catch a NaN spread; rounding can leave a spread slightly below 0,
  // which must not reach the square root.
  if (!(spreadX > 0.0) || !(spreadY > 0.0)) return 0.0;
  return (count * sumXY - sumX * sumY) / std::sqrt(spreadX * spreadY);
}
