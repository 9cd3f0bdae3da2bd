// Binarisation: lays bins of one width from the first time onward and marks each bin 1 when the
// next response not yet placed falls in it; also the bin count for a width and the recuperation.
#pragma once

#include <cstdint>

using BinValue = std::uint8_t;

// (t[n-1] - t[0] + width - 1) div width, truncated toward zero, in 64 bits (no overflow for any
// 32-bit times and widths up to 2^40). It is 0 or less when the last time is not after the first.
// Requires: n >= 1, width >= 1.
std::int64_t binCount(const std::int32_t* times, int n, std::int64_t width);

// Fills bins[0 .. count-1] and returns the number of bins set to 1 (at most n - 1). Bin j covers
// t[0] + j*width < t <= t[0] + (j+1)*width; each bin first discards at most one response at or below
// its lower edge. Requires: n >= 1, width >= 1, 0 <= count <= binCount(times, n, width), so that
// the running index never passes the last time.
int binariseSeries(const std::int32_t* times, int n, std::int64_t width, int count, BinValue* bins);

// ones / (n - 1) in double precision. Requires: n >= 2.
double seriesRecuperation(int ones, int n);
