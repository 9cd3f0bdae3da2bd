/*
 * Turns a series' cumulative times into descriptives, a merging warning and the label records of
 * reports. describeSeries and mergedIntervals both start at the second interval, as the first has
 * none before it to join, and use the same strict comparison with the threshold, so their merged
 * counts agree.
 */
#include "io/series_labels.h"

#include <cmath>
#include <cstdint>

SeriesDescriptives describeSeries(const IntervalSeries& series, int mergeThreshold, bool decreasing) {
  SeriesDescriptives d;
  const int n = series.count;
  d.times = n;
  d.intervals = n > 1 ? n - 1 : 0;
  if (decreasing) d.warnings = "decreasing times";
  // Leaving here keeps the zero defaults and avoids reading times[1] or dividing by no base
  // intervals.
  if (n < 2) return d;
  double sum = 0.0;
  double squares = 0.0;
  auto close = [&](std::int64_t base) {
    const double value = static_cast<double>(base);
    // The first base interval sets both extremes; otherwise the initial 0 would stay as the
    // minimum of positive values.
    if (d.baseIntervals == 0 || value < d.minBase) d.minBase = value;
    if (d.baseIntervals == 0 || value > d.maxBase) d.maxBase = value;
    sum = sum + value;
    squares = squares + value * value;
    ++d.baseIntervals;
  };
  // Widened before subtracting, since the difference of two 32-bit times may not fit in 32 bits.
  std::int64_t running = std::int64_t{series.times[1]} - std::int64_t{series.times[0]};
  for (int i = 2; i < n; ++i) {
    const std::int64_t interval = std::int64_t{series.times[i]} - std::int64_t{series.times[i - 1]};
    // Times 0, 500, 520, 1020 with threshold 100: the 20 joins the 500, then the next 500 closes
    // 520 and starts a new run. The base intervals are 520 and 500, with merged 1, mean 510 and SD
    // 10.
    if (interval >= mergeThreshold) {
      close(running);
      running = interval;
    } else {
      running = running + interval;
      ++d.merged;
    }
  }
  // No later interval closes the last run, so it is closed here; this also makes baseIntervals at
  // least 1 for the divisions below.
  close(running);
  if (2 * d.merged > d.intervals) d.warnings += d.warnings.empty() ? "most intervals merged" : "; most intervals merged";
  d.meanBase = sum / d.baseIntervals;
  const double variance = squares / d.baseIntervals - d.meanBase * d.meanBase;
  // Rounding can push the variance of equal intervals slightly below zero, where the square root
  // would be NaN.
  d.sdBase = variance > 0.0 ? std::sqrt(variance) : 0.0;
  return d;
}

int mergedIntervals(const IntervalSeries& series, int mergeThreshold) {
  int merged = 0;
  for (int i = 2; i < series.count; ++i) {
    const std::int64_t interval = std::int64_t{series.times[i]} - std::int64_t{series.times[i - 1]};
    merged += interval < mergeThreshold ? 1 : 0;
  }
  return merged;
}

SeriesDiagnostic mergingWarning(const IntervalSeries& series, int mergeThreshold) {
  SeriesDiagnostic note;
  const int intervals = series.count > 1 ? series.count - 1 : 0;
  const int merged = mergedIntervals(series, mergeThreshold);
  // Exactly half is not enough: 2 of 4 gives no warning, 3 of 5 does.
  if (2 * merged <= intervals) return note;
  note.problem = SeriesProblem::MostlyMerged;
  note.warning = true;
  note.value = merged;
  note.limit = intervals;
  note.threshold = mergeThreshold;
  return note;
}

SeriesLabels seriesLabels(long long ordinal, const IntervalSeries& series) {
  SeriesLabels labels;
  labels.ordinal = ordinal;
  labels.line = series.line;
  labels.subject = series.subject;
  labels.condition = series.condition;
  labels.task = series.task;
  return labels;
}

LeftOutSeries leftOutSeries(const SeriesDiagnostic& note, StatusCode status) {
  LeftOutSeries left;
  left.labels.ordinal = note.ordinal;
  left.labels.line = note.seriesLine;
  left.labels.subject = note.subject;
  left.labels.condition = note.condition;
  left.labels.task = note.task;
  left.labelsRead = note.labelsRead;
  left.status = status;
  left.diagnostic = note;
  return left;
}
