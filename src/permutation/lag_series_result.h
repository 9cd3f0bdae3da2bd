// LagSeriesResult: one series' permutation test as our own formats (CSV, HTML, plots) read it.
// A plain record: the procedure fills it, writers only read it.
#pragma once

#include "io/series_labels.h"
#include "permutation/lag_permutation.h"

struct LagSeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  RecordTest test;            // lags[k] for lag k + 1, k < test.highestLag
  int maxLag = 10;            // the highest lag asked for; lags above test.highestLag are not tested
  // False where the correlation has no value: a part of the pairs (leading or trailing values)
  // that is constant, so the report's 0 stands for "undefined".
  bool defined[MaxLag] = {};
  int replications = 0;
  int seed = 0;
};

