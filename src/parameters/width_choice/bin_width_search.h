// Bin-width choice for one interval series: base interval by clustering, a search that narrows or
// widens from it by recuperation and fill, then a scan that scores every width of a range around it.
#pragma once

#include <cstdint>
#include <optional>

#include "parameters/width_choice/bin_changes.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/width_choice/width_scan.h"
#include "parameters/width_choice/width_score.h"

inline constexpr std::int64_t MinBinWidth = 100;
inline constexpr double RecuperationFloor = 0.85;
inline constexpr double FillTarget = 0.5;

// Builds C_0 .. C_(m-1) (merging intervals shorter than work.limits.mergeThreshold), m and the
// reach of the times in work from work.series and returns the clustered base interval. The
// clusters' merge distance and the smallest width stay 100 file units whatever the threshold.
// Empty when there are fewer than two base intervals (fewer than three times).
// Requires: 0 <= work.series.count <= work.limits.maxTimes (also for every function below).
std::optional<std::int64_t> estimateBaseInterval(ConversionWorkspace& work);

// The searched width (possibly below 100, never below 67). Empty when m < 2, when the last time is
// not after the first, or when a width it evaluates needs work.limits.maxBins bins or more.
std::optional<std::int64_t> searchBinWidth(ConversionWorkspace& work);

// The range that the scan scores around the raised searched width.
// Requires: raisedWidth >= MinBinWidth.
ScanRange scanRange(std::int64_t raisedWidth);

// The chosen width W >= 100: the lowest score of the scan, of equal scores the larger width. The
// scan leaves out every width that needs work.limits.maxBins bins or more, and work.scanCapped
// says whether it left out any. Empty when the search fails.
std::optional<std::int64_t> chooseBinWidth(ConversionWorkspace& work);

// The most bins that a width of the search needs when no bin limit stops it: with any bin limit
// above this the search takes the same steps to the same width, with one at or below it, it
// fails. 0 when the search fails for another reason (m < 2, no span). Leaves work as a search does,
// and the width it found in searched when given.
std::int64_t binsSearchNeeds(ConversionWorkspace& work, std::int64_t* searched = nullptr);
