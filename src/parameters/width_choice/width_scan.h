// The scan of the bin-width choice: the width of lowest score in a range, of equal scores the
// larger; every width scored, or only those that can win where the range is long.
#pragma once

#include <cstdint>

#include "parameters/width_choice/conversion_workspace.h"

// Ranges of at most this many widths are scanned width by width by default.
inline constexpr std::int64_t FullScanWidths = 4096;

// The widths lo .. hi-1 that the scan scores around the raised searched width.
struct ScanRange {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
};

// The width of range with the lowest binWidthCriterion (not above every other, so of equal
// scores the larger width), leaving out the widths that need work.limits.maxBins bins or more;
// `fallback` when every width is left out. Scores every width with the product's score: the path
// of short ranges, and what the tests of the scan's skipping compare against.
// Requires: as binWidthCriterion for the widths it scores.
std::int64_t scanWidthByWidth(ConversionWorkspace& work, ScanRange range, std::int64_t fallback);

// The same width, bit for bit. A long range is walked in stretches of widths in which no time
// changes bins: there only the RMSD term of the score varies with the width, and it is the root
// of a quadratic in the width. Each stretch scores exactly the widths next to the quadratic's
// lowest point and then every width whose lower bound (rounding of every sum and operation
// covered) is not above the best score so far; the others cannot win or tie.
// Where few times change bins per width, the stretches come from a walk that follows the times
// from one width to the next (WidthWalk), with the scores taken from its exact sums.
// Ranges of at most fullScanWidths widths are scanned width by width.
std::int64_t scanWidths(ConversionWorkspace& work, ScanRange range, std::int64_t fallback,
                        std::int64_t fullScanWidths = FullScanWidths);

// The same width, bit for bit, always from the walk, whatever the range's length.
std::int64_t scanWidthsByWalk(ConversionWorkspace& work, ScanRange range, std::int64_t fallback);
