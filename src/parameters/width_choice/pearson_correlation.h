// pearsonCorrelation: the product-moment correlation of the first k elements of two double arrays.
// A constant array (or k below 2) has no spread and gives 0.
#pragma once

// The sums over the first k elements, each taken in index order.
struct CorrelationSums {
  double count = 0.0;  // N = k
  double sumX = 0.0;
  double sumY = 0.0;
  double sumXX = 0.0;
  double sumYY = 0.0;
  double sumXY = 0.0;
};

// With vx = N*Sxx - Sx*Sx and vy = N*Syy - Sy*Sy: 0 unless both are above 0, else
// (N*Sxy - Sx*Sy) / sqrt(vx*vy).
double correlationFromSums(const CorrelationSums& sums);

// correlationFromSums of the sums of x[0 .. k-1] and y[0 .. k-1]. Requires: k >= 0.
double pearsonCorrelation(const double* x, const double* y, int k);
