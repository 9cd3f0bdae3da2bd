// Bin-width choice for one interval series: base interval by clustering, a search that narrows or
// widens from it by recuperation and fill, then a scan that scores every width of a range around it.
#pragma once

#include <cstdint>
#include <optional>

#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/width_choice/pearson_correlation.h"

inline constexpr std::int64_t MinBinWidth = 100;
inline constexpr double RecuperationFloor = 0.85;
inline constexpr double FillTarget = 0.5;
// The largest finite single-precision number: every first score is at or below it.
inline constexpr double InitialBestScore = 3.4028234663852886e+38;

// Builds C_0 .. C_(m-1) (merging intervals shorter than work.limits.mergeThreshold), m and the
// reach of the times in work from work.series and returns the clustered base interval. The
// clusters' merge distance and the smallest width stay 100 file units whatever the threshold.
// Empty when there are fewer than two base intervals (fewer than three times).
// Requires: 0 <= work.series.count <= work.limits.maxTimes (also for every function below).
std::optional<std::int64_t> estimateBaseInterval(ConversionWorkspace& work);

// The searched width (possibly below 100, never below 67). Empty when m < 2, when the last time is
// not after the first, or when a width it evaluates needs work.limits.maxBins bins or more.
std::optional<std::int64_t> searchBinWidth(ConversionWorkspace& work);

// The widths next to `width` at which some time t > t0 moves to another bin (and so the bins,
// their count, the recuperation and the fill may change): the smallest one above it (0 when
// none), and the largest one below it (0 when none). Every width strictly between `width` and
// either of them binarises exactly as `width` does. Requires: n >= 1, width >= 1.
std::int64_t binChangeAbove(const std::int32_t* times, int n, std::int64_t width);
std::int64_t binChangeBelow(const std::int32_t* times, int n, std::int64_t width);

// SD: sqrt(mean of squares - square of mean) of base[0 .. m-1], divisor m; 0 when rounding makes
// the radicand negative. Requires: m >= 1.
double baseIntervalSpread(const double* base, int m);

// Fills work.baseSum and work.baseSquareSum from C, once per record before any score.
void prepareBaseSums(ConversionWorkspace& work);

// The widths lo .. hi-1 that the scan scores around the raised searched width.
struct ScanRange {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
};
// Requires: raisedWidth >= MinBinWidth.
ScanRange scanRange(std::int64_t raisedWidth);

// The score of width w (lower is better); overwrites work.reconstructed.
// Equal to RMSD / (SD + 1) + 2(1 - r*r) + (1 - p) + (1 - p*p) + (1 - p^4) with
// r = pearsonCorrelation(C, R, L). Requires: estimateBaseInterval done, work.spread set,
// prepareBaseSums done, 1 <= binCount(w) < work.limits.maxBins.
double binWidthCriterion(ConversionWorkspace& work, std::int64_t width);

// The score from its parts, the arithmetic that every way of scoring a width ends with: r from
// the correlation sums over the shared positions, RMSD = sqrt(squares / shared), the five terms.
double scoreFromParts(const ConversionWorkspace& work, const CorrelationSums& sums, double squares, int shared,
                      double recuperation);

// The chosen width W >= 100: the lowest score of the scan, of equal scores the larger width. The
// scan leaves out every width that needs work.limits.maxBins bins or more, and work.scanCapped
// says whether it left out any. Empty when the search fails.
std::optional<std::int64_t> chooseBinWidth(ConversionWorkspace& work);

// The most bins that a width of the search needs when no bin limit stops it: with any bin limit
// above this the search takes the same steps to the same width, with one at or below it, it
// fails. 0 when the search fails for another reason (m < 2, no span). Leaves work as a search does,
// and the width it found in searched when given.
std::int64_t binsSearchNeeds(ConversionWorkspace& work, std::int64_t* searched = nullptr);
