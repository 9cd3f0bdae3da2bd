// SeriesLabels, SeriesDescriptives and LeftOutSeries: what every procedure's result record says of
// its series (place, labels, what its times look like), and of a series left out of the report.
#pragma once

#include <cstdint>
#include <string>

#include "io/interval_series.h"
#include "io/series_diagnostic.h"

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
  std::string warnings;       // "decreasing times", "most intervals merged", joined by "; "; empty when none
};

// A series that --keep-going left out of the report: its status and the reason in plain words.
struct LeftOutSeries {
  SeriesLabels labels;
  bool labelsRead = false;    // false when the header itself could not be read
  int status = 0;
  SeriesDiagnostic diagnostic;  // what failed and where
  std::string reason;         // the diagnostic in plain words (the shell words it)
};

// The descriptives of a series read whole: its times, its intervals, how many of them merged into
// the one before (shorter than mergeThreshold), and its base intervals taken as exact integers.
SeriesDescriptives describeSeries(const IntervalSeries& series, int mergeThreshold, bool decreasing);

// The intervals after the first that are shorter than mergeThreshold: those that merge into the
// one before them (0 for fewer than three times).
int mergedIntervals(const IntervalSeries& series, int mergeThreshold);

// A warning (problem MostlyMerged) when over half of the series' intervals merge into the one
// before them: the likely sign of times in a coarser unit than the file's (seconds read as
// milliseconds). Problem None otherwise. The place and labels are the caller's to set.
SeriesDiagnostic mergingWarning(const IntervalSeries& series, int mergeThreshold);

// The place and labels of a series.
SeriesLabels seriesLabels(long long ordinal, const IntervalSeries& series);

// A series left out, from the note that says why.
LeftOutSeries leftOutSeries(const SeriesDiagnostic& note, StatusCode status);
