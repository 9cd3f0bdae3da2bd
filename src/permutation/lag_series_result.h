// LagSeriesResult: one series' permutation test as our own formats (CSV, HTML, plots) read it.
// A plain record: the procedure fills it, writers only read it.
#pragma once

#include "io/series_labels.h"
#include "permutation/lag_permutation.h"

struct LagSeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  RecordTest test;            // lags[k] for lag k + 1, k < test.highestLag
  int replications = 0;
  int seed = 0;
};

