// ParametersSeriesResult: one series' binarisation and dependency statistics as our own formats
// read them. A plain record: the procedure fills it, writers only read it.
#pragma once

#include <cstdint>

#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/observed_statistics.h"
#include "parameters/parameters_surrogates.h"
#include "io/series_labels.h"

struct ParametersSeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  std::int64_t binWidth = 0;
  int binCount = 0;
  bool binsCapped = false;    // the width scan left out widths that need the bin limit or more
  int ones = 0;
  double recuperation = 0.0;  // as the report prints it (read back from three decimals)
  ObservedStatistics observed;
  DependencyResult models;
  int surrogateCount = 0;     // shuffled copies asked for; 0: none were drawn
  int surrogateSeed = 0;      // the seed their streams came from
  ParametersSurrogates surrogates;
};

