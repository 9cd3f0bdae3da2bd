/*
 * Sets a series' autocorrelations and model RMSD totals against those of shuffled copies of
 * itself. The times are split once into base intervals; each copy then shuffles their order, is
 * laid out as times in the scratch workspace and goes through convertSeries and the same
 * statistics as a series does. Each copy leaves one value per statistic, or a missing mark, in a
 * table that is summarised at the end. Copies overwrite one another in the scratch, so two calls
 * must not share one at the same time.
 */
#include "parameters/parameters_surrogates.h"

#include <limits>

#include "parameters/series_conversion.h"
#include "surrogates/surrogate_stream.h"

namespace {

constexpr int StatisticCount = LagCount + ModelCount;

// Fills blockStart with the first interval (1 .. n-1) of each base interval and n after the last;
// returns the number of base intervals. Interval i is times[i] - times[i-1], as exact integers.
int splitIntoBaseIntervals(const IntervalSeries& series, int mergeThreshold, std::vector<int>& blockStart) {
  // Interval 1 opens the first block whatever its length. With threshold 50 and times 0, 100, 120,
  // 300, the interval of 20 stays with the first block and 180 opens another: blockStart is 1, 3,
  // 4 and 2 is returned.
  int blocks = 0;
  blockStart[static_cast<std::size_t>(blocks++)] = 1;
  for (int i = 2; i < series.count; ++i) {
    const std::int64_t interval = std::int64_t{series.times[i]} - std::int64_t{series.times[i - 1]};
    if (interval >= mergeThreshold) blockStart[static_cast<std::size_t>(blocks++)] = i;
  }
  blockStart[static_cast<std::size_t>(blocks)] = series.count;
  return blocks;
}

// The copy's times from the base intervals in order; false when one leaves the 32-bit range.
bool layOutCopy(const IntervalSeries& series, const ParametersSurrogateScratch& scratch, int blocks,
                std::int32_t* times) {
  // Summed in 64 bits so that the range check sees the true value. The full sum ends at the
  // series' own last time, so a copy can leave the range only where some interval is negative.
  std::int64_t now = series.times[0];
  times[0] = series.times[0];
  int next = 1;
  for (int b = 0; b < blocks; ++b) {
    const int block = scratch.order[static_cast<std::size_t>(b)];
    const int first = scratch.blockStart[static_cast<std::size_t>(block)];
    const int end = scratch.blockStart[static_cast<std::size_t>(block) + 1];
    for (int i = first; i < end; ++i) {
      now = now + (std::int64_t{series.times[i]} - std::int64_t{series.times[i - 1]});
      if (now < std::numeric_limits<std::int32_t>::min() || now > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      times[next++] = static_cast<std::int32_t>(now);
    }
  }
  return true;
}

}  // namespace

ParametersSurrogateScratch parametersSurrogateScratch(ConversionLimits limits, int valueLimit, int count) {
  ParametersSurrogateScratch scratch{{}, {}, ConversionWorkspace(limits), {}, {}};
  const std::size_t times = static_cast<std::size_t>(limits.maxTimes < 1 ? 1 : limits.maxTimes);
  // One entry more than the times, leaving room for the end mark after the last block.
  scratch.blockStart.assign(times + 1, 0);
  scratch.order.assign(times, 0);
  scratch.series.values.assign(static_cast<std::size_t>(valueLimit < 1 ? 1 : valueLimit), 0);
  scratch.values.assign(static_cast<std::size_t>(count) * StatisticCount, 0.0);
  return scratch;
}

ParametersSurrogates summariseParametersSurrogates(const IntervalSeries& series, int mergeThreshold,
                                                   const ObservedStatistics& observed, const DependencyResult& models,
                                                   int surrogates, int valueLimit, GeneratorState& stream,
                                                   ParametersSurrogateScratch& scratch) {
  const int blocks = splitIntoBaseIntervals(series, mergeThreshold, scratch.blockStart);
  double* values = scratch.values.data();
  BinarySeries& copy = scratch.series;
  IntervalSeries& copied = scratch.work.series;
  copied.count = series.count;
  for (int q = 0; q < surrogates; ++q) {
    for (int b = 0; b < blocks; ++b) scratch.order[static_cast<std::size_t>(b)] = b;
    shuffleValues(stream, scratch.order.data(), blocks);
    SeriesConversion conversion;
    // A copy that cannot be laid out keeps the default, unconverted result and is marked missing
    // below.
    if (layOutCopy(series, scratch, blocks, copied.times.data())) conversion = convertSeries(scratch.work);
    const int count = conversion.line.count;
    if (!conversion.converted || count < MinSeriesValues || count > valueLimit) {
      // Each statistic's values lie side by side, as the summary takes them: with 100 copies, copy
      // 3 of statistic 2 is at 203. A missing copy must fill its place in every row, or an earlier
      // series' value would remain there.
      for (int s = 0; s < StatisticCount; ++s) values[s * surrogates + q] = SurrogateMissing;
      continue;
    }
    copy.count = count;
    for (int bin = 0; bin < count; ++bin) copy.values[static_cast<std::size_t>(bin)] = conversion.line.bins[bin];
    const ObservedStatistics statistics = computeObservedStatistics(copy);
    const DependencyResult fit = fitDependencyModels(statistics);
    for (int k = 0; k < LagCount; ++k) values[k * surrogates + q] = statistics.observedAutocorrelation[k];
    for (int model = 0; model < ModelCount; ++model) {
      values[(LagCount + model) * surrogates + q] = fit.model[model].rmsdTotal;
    }
  }
  ParametersSurrogates result;
  for (int k = 0; k < LagCount; ++k) {
    result.autocorrelation[k] =
        summariseSurrogates(observed.observedAutocorrelation[k], values + k * surrogates, surrogates);
  }
  for (int model = 0; model < ModelCount; ++model) {
    result.rmsdTotal[model] =
        summariseSurrogates(models.model[model].rmsdTotal, values + (LagCount + model) * surrogates, surrogates);
  }
  return result;
}
