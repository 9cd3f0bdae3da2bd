/*
 * Turns the workspace's interval series into a binary line: the width comes first, since the bin
 * count, the bins and, through the ones, the recuperation all follow from it.
 */
#include "parameters/series_conversion.h"

#include <optional>

#include "parameters/width_choice/bin_width_search.h"

SeriesConversion convertSeries(ConversionWorkspace& work) {
  SeriesConversion result;
  const std::optional<std::int64_t> width = chooseBinWidth(work);
  if (!width) return result;
  const IntervalSeries& series = work.series;
  const int count = static_cast<int>(binCount(series.times.data(), series.count, *width));
  const int ones = binariseSeries(series.times.data(), series.count, *width, count, work.bins.data());
  result.converted = true;
  result.binsCapped = work.scanCapped;
  result.line.subject = series.subject;
  result.line.condition = series.condition;
  result.line.task = series.task;
  result.line.interval = *width;
  result.line.count = count;
  result.line.recuperation = seriesRecuperation(ones, series.count);
  // Borrowed, not copied: the next conversion in this workspace overwrites these bins.
  result.line.bins = work.bins.data();
  return result;
}
