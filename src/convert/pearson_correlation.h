// pearsonCorrelation: the product-moment correlation of the first k elements of two double arrays.
// A constant array (or k below 2) has no spread and gives 0.
#pragma once

// With N = k and the sums Sx, Sy, Sxx, Syy, Sxy taken in index order: 0 unless both
// N*Sxx - Sx*Sx and N*Syy - Sy*Sy are above 0, else (N*Sxy - Sx*Sy) / sqrt(vx*vy). Requires: k >= 0.
double pearsonCorrelation(const double* x, const double* y, int k);
