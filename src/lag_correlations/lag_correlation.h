// correlationAtLag: the Pearson correlation of a series with itself shifted by a lag, in 32-bit
// floats, every sum and operation rounded to float in order; all lags at once, many copies, double.
#pragma once

#include <cstdint>

// The correlation of the pairs (x[i], x[i + lag]), i = 0 .. n - lag - 1, each part with its own
// mean and every moment divided by the number of pairs. Returns exactly 0 when it is undefined:
// when the leading part x[0 .. n-lag-1] or the trailing part x[lag .. n-1] holds equal values
// only (whatever rounding makes of its variance), or when the product of the two variances comes
// out zero or negative. Requires: 1 <= lag <= n - 2.
float correlationAtLag(const float* x, std::int16_t n, std::int16_t lag);

inline constexpr int MaxCorrelationLag = 10;

// r[lag - 1] = correlationAtLag(x, n, lag) for every lag 1 to highestLag, bit for bit, from one
// pass over the series: each lag's five sums still run in index order, only side by side.
// Requires: 1 <= highestLag <= MaxCorrelationLag and highestLag <= n - 2.
void lagCorrelations(const float* x, std::int16_t n, std::int16_t highestLag, float* r);

// The copies that lagCorrelationsOfCopies takes side by side.
inline constexpr int CopyLanes = 8;

// lagCorrelations of CopyLanes series of one length at once, held side by side: value i of copy c
// is copies[i * CopyLanes + c]. r[c * MaxCorrelationLag + lag - 1] = correlationAtLag(copy c, n,
// lag), bit for bit: each copy has its own lane of vector sums. Requires as lagCorrelations.
void lagCorrelationsOfCopies(const float* copies, std::int16_t n, std::int16_t highestLag, float* r);

// correlationAtLag's formula, every sum and operation in double instead of float: the same
// moments with the divisor n - lag, summed in index order, and the same undefined cases (a part
// of equal values only, or a product of variances not above zero) give exactly 0.
// Requires: 1 <= lag <= n - 2.
double correlationAtLag(const double* x, int n, int lag);

// r[lag - 1] = correlationAtLag(x, n, lag) for every lag 1 to highestLag, of any number of lags:
// the float kind takes the lags up to MaxCorrelationLag in one pass and the rest one by one, bit
// for bit as correlationAtLag. Requires: highestLag <= n - 2.
void allLagCorrelations(const float* x, int n, int highestLag, float* r);
void allLagCorrelations(const double* x, int n, int highestLag, double* r);
