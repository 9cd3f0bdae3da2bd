// correlationAtLag: the Pearson correlation of a series with itself shifted by a lag, in 32-bit
// floats, every sum and operation rounded to float in order; lagCorrelations: all lags at once.
#pragma once

#include <cstdint>

// The correlation of the pairs (x[i], x[i + lag]), i = 0 .. n - lag - 1, each part with its own
// mean and every moment divided by the number of pairs. Returns exactly 0 when the product of
// the two variances comes out zero or negative (a constant part). Requires: 1 <= lag <= n - 2.
float correlationAtLag(const float* x, std::int16_t n, std::int16_t lag);

inline constexpr int MaxCorrelationLag = 10;

// r[lag - 1] = correlationAtLag(x, n, lag) for every lag 1 to highestLag, bit for bit, from one
// pass over the series: each lag's five sums still run in index order, only side by side.
// Requires: 1 <= highestLag <= MaxCorrelationLag and highestLag <= n - 2.
void lagCorrelations(const float* x, std::int16_t n, std::int16_t highestLag, float* r);
