// reconstructIntervals: the intervals that a binary series reproduces, width times the bins from
// one 1 to the next, found by the placement of binariseSeries without building the bins.
#pragma once

#include <cstdint>

// Places the responses exactly as binariseSeries does with the same count and fills
// reconstructed[0 .. ones]: R_0 = width * (number of the first 1-bin, counted from 1), each later R
// the width times the bins between two successive 1s, the last the width times the bins after the
// last 1, plus one width (width * (count + 1) when no bin holds a 1). Returns ones.
// Requires: n >= 1, width >= 1, 0 <= count <= binCount(times, n, width); room for n values.
int reconstructIntervals(const std::int32_t* times, int n, std::int64_t width, int count, double* reconstructed);

// The same intervals and return value, bit for bit, in two passes: first the bin of every time,
// (t - t0 - 1) div width (-1 at or before t0, at most count), four at a time; then the
// placement, read straight off those small numbers where no three times share a bin and none
// goes back, walked otherwise. naturalBins is room for n + 7 values.
// Requires: as reconstructIntervals, width below 2^33, and reach at least timesReach(times, n)
// (times nearer the first let the bins go eight at a time).
int reconstructIntervalsFromBins(const std::int32_t* times, int n, std::int64_t width, int count, std::int64_t reach,
                                 std::int32_t* naturalBins, double* reconstructed);

// How far the times lie from the first: the largest |t_k - t_0|, once per series.
// Requires: n >= 1.
std::int64_t timesReach(const std::int32_t* times, int n);
