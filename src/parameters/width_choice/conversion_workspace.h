// ConversionWorkspace: the working storage of the conversion for one record (times, base
// intervals, clusters, reconstructed intervals, bins), sized once per run and reused; nothing carries over.
#pragma once

#include <cstdint>
#include <vector>

#include "parameters/binarisation/binarisation.h"
#include "parameters/binarisation/interval_clusters.h"
#include "parameters/width_choice/width_blocks_state.h"
#include "parameters/width_choice/width_walk_state.h"
#include "io/base_intervals.h"
#include "io/bin_limit.h"
#include "io/interval_series.h"

// The longest series the conversion accepts by default.
inline constexpr int MaxConversionTimes = 500;

// The limits one conversion run works within: the longest series, the bin count that a
// searched width must stay below, and the threshold below which an interval merges into the one
// before it when the base intervals are formed. The defaults are the classic ones.
struct ConversionLimits {
  int maxTimes = MaxConversionTimes;
  int maxBins = DefaultMaxBins;
  int mergeThreshold = MergeThreshold;
};

struct ConversionWorkspace {
  ConversionLimits limits;
  IntervalSeries series;                   // the record: labels, n = count, times
  std::int64_t timesReach = INT64_MAX;     // the largest |t_k - t_0| of the record (none yet: no bound)
  std::vector<std::int64_t> wholeBase;     // base intervals as exact integers
  std::vector<double> base;                // C_0 .. C_(m-1)
  int baseCount = 0;                       // m
  std::int64_t estimatedBase = 0;          // the base interval the clusters give (0 none)
  std::int64_t searchMostBins = 0;         // the most bins of a width the search evaluated
  bool scanCapped = false;                 // the scan left out widths that need limits.maxBins bins or more
  double spread = 0.0;                     // SD of all m base intervals (divisor m)
  std::vector<double> baseSum;             // C_0 + ... + C_(L-1) for each L, in index order
  std::vector<double> baseSquareSum;       // C_0*C_0 + ... + C_(L-1)*C_(L-1)
  ClusterTable clusters;                   // one cluster per base interval after the first
  std::vector<double> reconstructed;       // R_0 .. R_ones, rebuilt for each scored width
  std::vector<std::int32_t> naturalBins;   // the bin of each time for the width being scored (+7 room)
  std::vector<BinValue> bins;              // below limits.maxBins values
  WidthWalk walk;                          // the scan's placement kept from width to width
  WidthBlocks blocks;                      // the floors under the score of blocks of widths

  explicit ConversionWorkspace(ConversionLimits runLimits = {});
};
