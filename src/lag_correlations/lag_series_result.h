// LagSeriesResult: one series' permutation test as our own formats (CSV, HTML, plots) read it.
// A plain record: the procedure fills it, writers only read it.
#pragma once

#include "io/series_labels.h"
#include "lag_correlations/lag_permutation.h"

struct LagSeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  // lags[k] for lag k + 1, k < test.highestLag; a lag whose `defined` is false has a part of
  // equal values only (leading or trailing), so the report's 0 there stands for "undefined".
  RecordTest test;
  // The highest lag with a row in the CSV: the one asked for, or above 10 no more than a series
  // within the run's longest series can reach; lags above test.highestLag are not tested.
  int maxLag = 10;
  int replications = 0;
  int seed = 0;
  bool inDouble = false;      // the whole test in double precision; false: 32-bit floats, as classic
};
