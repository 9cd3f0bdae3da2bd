// Series results: one plain record per analysed series of each procedure, with its labels and
// descriptives, and RunResults, everything one run produced, as the writers of our own formats read them.
#pragma once

#include <string>
#include <vector>

#include "approximate_entropy/entropy_series_result.h"
#include "base/procedure.h"
#include "io/series_labels.h"
#include "io/study_ids.h"
#include "lag_correlations/lag_series_result.h"
#include "parameters/parameters_series_result.h"

// Everything one run produced, in file order, for writers that need the whole run (HTML, plots).
struct RunResults {
  std::string inputPath;
  Procedure procedure = Procedure::Parameters;
  std::string settings;       // the options in force, in words
  int seed = 0;
  bool seedFromClock = false;
  int surrogates = 0;         // shuffled copies of each series, when asked for
  long long seriesRead = 0;
  StudyIds ids;               // the study's own ids, when the run has them (ids.given)
  std::vector<LagSeriesResult> lag;
  std::vector<EntropySeriesResult> entropy;
  std::vector<ParametersSeriesResult> parameters;
  std::vector<LeftOutSeries> leftOut;
  // The run stopped at a series that could not be analysed: that series is the last of leftOut,
  // and the series after it were not analysed. stopStatus is the run's status then.
  bool stopped = false;
  int stopStatus = 0;
  // The series whose panels the plot files draw, by ordinal, when chosen (the CLI's
  // --plot-series; the choice may hold none); otherwise the first 16 that have panels.
  bool plotSeriesChosen = false;
  std::vector<long long> plotSeries;
};
