// Series results: one plain record per analysed series of each procedure, with its labels and
// descriptives, as the writers of our own formats (CSV, HTML, plots) read them. Nothing computes here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dependency/dependency_models.h"
#include "dependency/observed_statistics.h"
#include "entropy/entropy_line.h"
#include "permutation/lag_permutation.h"

// Where a series stands in its file and what it is called there.
struct SeriesLabels {
  long long ordinal = 0;      // the series' place in the input file, from 1
  long long line = 0;         // the input line its header starts on, from 1
  std::int16_t subject = 0;
  std::int16_t condition = 0;
  std::int16_t task = 0;
};

// What the times of one series look like before any statistic.
struct SeriesDescriptives {
  int times = 0;              // n, the times read
  int intervals = 0;          // n - 1
  int merged = 0;             // intervals shorter than the merge threshold, taken into the one before
  int baseIntervals = 0;      // m
  double meanBase = 0.0;      // mean of the base intervals
  double sdBase = 0.0;        // population SD of the base intervals (divisor m)
  double minBase = 0.0;
  double maxBase = 0.0;
  std::string warnings;       // e.g. "decreasing times"; empty when none
};

// A series that --keep-going left out of the report: its status and the reason in plain words.
struct LeftOutSeries {
  SeriesLabels labels;
  bool labelsRead = false;    // false when the header itself could not be read
  int status = 0;
  std::string reason;
};

struct LagSeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  RecordTest test;            // lags[k] for lag k + 1, k < test.highestLag
  int replications = 0;
  int seed = 0;
};

struct EntropySeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  EntropyLine line;           // values[k] for embedding length firstLength + k
  int firstLength = 1;
  double tolerance = 0.0;     // the factor of the SD
  double toleranceUnits = 0.0;  // the tolerance in the file's units (factor * SD)
  double plainValues[MaxEmbeddingLength] = {};  // before division by ln(n - m)
};

struct ParametersSeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  std::int64_t binWidth = 0;
  int binCount = 0;
  int ones = 0;
  double recuperation = 0.0;  // as the report prints it (read back from three decimals)
  ObservedStatistics observed;
  DependencyResult models;
};

enum class ProcedureKind { LagCorrelations, ApproximateEntropy, Parameters };

// Everything one run produced, in file order, for writers that need the whole run (HTML, plots).
struct RunResults {
  std::string inputPath;
  ProcedureKind procedure = ProcedureKind::Parameters;
  std::string settings;       // the options in force, in words
  int seed = 0;
  bool seedFromClock = false;
  long long seriesRead = 0;
  std::vector<LagSeriesResult> lag;
  std::vector<EntropySeriesResult> entropy;
  std::vector<ParametersSeriesResult> parameters;
  std::vector<LeftOutSeries> leftOut;
};
