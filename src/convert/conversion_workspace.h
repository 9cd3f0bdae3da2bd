// ConversionWorkspace: the fixed working storage of the conversion for one record (times, base
// intervals, clusters, reconstructed intervals, bins), reused for every record; nothing carries over.
#pragma once

#include <cstdint>

#include "convert/binarisation.h"
#include "convert/interval_clusters.h"
#include "io/interval_series.h"

// The longest series the conversion accepts.
inline constexpr int MaxConversionTimes = 500;
static_assert(MaxClusters >= MaxConversionTimes - 1, "one cluster per base interval after the first");
static_assert(MaxSeriesTimes >= MaxConversionTimes, "the record holds every time of a series");

struct ConversionWorkspace {
  IntervalSeries series;                               // the record: labels, n = count, times
  std::int64_t wholeBase[MaxConversionTimes];          // base intervals as exact integers
  double base[MaxConversionTimes];                     // C_0 .. C_(m-1)
  int baseCount = 0;                                   // m
  double spread = 0.0;                                 // SD of all m base intervals (divisor m)
  double baseSum[MaxConversionTimes + 1];              // C_0 + ... + C_(L-1) for each L, in index order
  double baseSquareSum[MaxConversionTimes + 1];        // C_0*C_0 + ... + C_(L-1)*C_(L-1)
  ClusterTable clusters;
  double reconstructed[MaxConversionTimes];            // R_0 .. R_ones, rebuilt for each scored width
  BinValue bins[MaxBins];
};
