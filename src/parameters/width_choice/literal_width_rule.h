// The bin-width rule written plainly, one width at a time, as the reference that the fast search
// and scan must equal bit for bit, ties included. Tests and fuzzing use it; the product never does.
#pragma once

#include <cstdint>
#include <optional>

#include "parameters/width_choice/conversion_workspace.h"

// The search by unit steps: narrow by thirds while the recuperation is below 0.85, then one unit
// at a time while it does not fall; or widen one unit at a time while every response is kept and
// fewer than half the bins hold one. Empty when estimateBaseInterval has no base interval, when
// the last time is not after the first, or when a width it evaluates needs work.limits.maxBins
// bins or more. Requires: 0 <= work.series.count <= work.limits.maxTimes; work.bins holds at least
// work.limits.maxBins - 1 values (also below).
std::optional<std::int64_t> literalSearch(ConversionWorkspace& work);

// SD = sqrt(mean of C_i^2 - square of the mean of C_i) over all m base intervals, divisor m; 0
// where rounding makes the radicand negative (the program's choice, where the root has no value).
// Requires: m >= 1.
double literalSpread(const double* base, int m);

// The score of width: binarise, read R off the bins, correlate with pearsonCorrelation, then
// RMSD / (SD + 1) + 2 (1 - r r) + (1 - p) + (1 - p p) + (1 - p^4) with SD = work.spread.
// Overwrites work.bins and work.reconstructed. Requires: estimateBaseInterval done, work.spread
// set, 1 <= binCount(width) < work.limits.maxBins.
double literalScore(ConversionWorkspace& work, std::int64_t width);

// Every width lo .. hi-1 scored with literalScore in ascending order, a score not above the best
// replacing it (of equal scores the larger width); widths that need work.limits.maxBins bins or
// more are left out; `fallback` when every width is.
std::int64_t literalScanEveryWidth(ConversionWorkspace& work, std::int64_t lo, std::int64_t hi,
                                   std::int64_t fallback);

// The whole choice: literalSearch, the searched width raised to 100, SD into work.spread, the scan
// range (from w/2 rounded up when w/4 exceeds 100, else from 100; below 1.5 w rounded up) and
// literalScanEveryWidth over it. Empty when the search fails.
std::optional<std::int64_t> literalChooseBinWidth(ConversionWorkspace& work);
