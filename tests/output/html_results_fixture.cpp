/*
 * Builds the run results that the report tests turn into pages, either by computing them from real
 * series or by drawing plausible numbers. exampleRunResults reads the example series, inserts a
 * short one, and takes them through base intervals and descriptives to the computation of the
 * chosen procedure. madeUpRunResults draws from a generator with a fixed seed and computes just
 * the dependency fit, on binary series it makes itself. Both number the series from 1 and share
 * addLeftOut and parametersOf. The generator passes from one series to the next, so a change in
 * the order of draws changes the results that follow.
 */
#include "output/html_results_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/observed_statistics.h"
#include "approximate_entropy/entropy_line.h"
#include "io/base_intervals.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "lag_correlations/lag_permutation.h"
#include "lag_correlations/replication_table.h"
#include "random/generator.h"

namespace {

std::vector<IntervalSeries> readExampleSeries() {
  std::vector<IntervalSeries> all;
  auto reader = std::make_unique<NumberReader>();
  if (!openNumberReader(*reader, exampleIntervalsPath())) return all;
  auto series = std::make_unique<IntervalSeries>();
  // The loop ends at the first result other than Read, be it the end of the file or a series
  // refused. A file that does not open gives an empty list, and the results then hold the short
  // series as the one computed.
  while (readIntervalSeries(*reader, *series, MaxSeriesTimes, OverLimit::RefuseAfterHeader) == SeriesRead::Read) {
    all.push_back(*series);
  }
  closeNumberReader(*reader);
  return all;
}

// A short series of four times: three base intervals, so only lag 1 is tested and length 2 fails.
IntervalSeries shortSeries() {
  IntervalSeries series;
  series.subject = 9;
  series.condition = 2;
  series.task = 2;
  const std::int32_t times[] = {0, 410, 820, 1300};
  series.count = 4;
  std::copy(std::begin(times), std::end(times), series.times.begin());
  return series;
}

// The base intervals must not be empty, as the mean divides by their number and the extremes are
// read through an iterator. The standard deviation divides by n, not n - 1: 410, 410 and 480 have
// mean 433.3 and deviation 33.0.
SeriesDescriptives describe(const IntervalSeries& series, const std::vector<double>& base) {
  SeriesDescriptives d;
  d.times = series.count;
  d.intervals = std::max(series.count - 1, 0);
  d.baseIntervals = static_cast<int>(base.size());
  d.merged = d.intervals - d.baseIntervals;
  double sum = 0.0;
  for (double value : base) sum += value;
  d.meanBase = sum / static_cast<double>(base.size());
  double squares = 0.0;
  for (double value : base) squares += (value - d.meanBase) * (value - d.meanBase);
  d.sdBase = std::sqrt(squares / static_cast<double>(base.size()));
  d.minBase = *std::min_element(base.begin(), base.end());
  d.maxBase = *std::max_element(base.begin(), base.end());
  return d;
}

std::vector<double> baseOf(const IntervalSeries& series) {
  // The buffer has room for MaxSeriesTimes values, more than the intervals between as many times;
  // the first m of them are returned, as doubles.
  std::vector<std::int64_t> whole(MaxSeriesTimes);
  int m = makeBaseIntervals(series.times.data(), series.count, whole.data());
  return std::vector<double>(whole.begin(), whole.begin() + m);
}

// A binary series from base intervals: each interval spread over a number of bins proportional
// to its length, all 1 when the interval is above the series' mean, else all 0.
void binarise(const std::vector<double>& base, double mean, BinarySeries& binary) {
  int count = 0;
  for (double value : base) {
    // A bin is half the mean wide, and the division rounds down but gives at least one bin. For
    // 410, 410 and 480 the width is 216.7, so the bins are 1, 1 and 2 and the values 0, 0, 1, 1.
    int bins = std::max(1, static_cast<int>(value / (mean / 2.0)));
    for (int b = 0; b < bins && count < MaxSeriesValues; ++b) binary.values[count++] = value > mean ? 1 : 0;
  }
  binary.count = static_cast<std::int16_t>(count);
}

void addLeftOut(RunResults& results, long long ordinal, bool labelsRead) {
  LeftOutSeries left;
  left.labels.ordinal = ordinal;
  left.labels.line = ordinal * 2 - 1;
  left.labelsRead = labelsRead;
  if (labelsRead) {
    left.labels.subject = 7;
    left.labels.condition = 1;
    left.labels.task = 2;
    left.status = StatusTooLong;
    left.reason = "the series has more than 950 times";
  } else {
    left.status = StatusBadContent;
    // The report test searches for these angle brackets in escaped form, so they must stay in the
    // reason.
    left.reason = "the header does not hold four integers <at line " + std::to_string(left.labels.line) + ">";
  }
  results.leftOut.push_back(left);
}

ParametersSeriesResult parametersOf(const SeriesLabels& labels, const SeriesDescriptives& d, BinarySeries& binary) {
  ParametersSeriesResult result;
  result.labels = labels;
  result.descriptives = d;
  result.binWidth = static_cast<std::int64_t>(d.meanBase / 2.0);
  result.binCount = binary.count;
  for (int i = 0; i < binary.count; ++i) result.ones += binary.values[i];
  result.recuperation = 0.875;
  result.observed = computeObservedStatistics(binary);
  result.models = fitDependencyModels(result.observed);
  return result;
}

}  // namespace

std::string exampleIntervalsPath() { return std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt"; }

RunResults exampleRunResults(Procedure procedure) {
  RunResults results;
  results.inputPath = exampleIntervalsPath();
  results.procedure = procedure;
  results.seed = 4242;
  std::vector<IntervalSeries> all = readExampleSeries();
  // Index 3, or the end when fewer series were read, as an iterator past the end would be invalid.
  all.insert(all.begin() + std::min<size_t>(3, all.size()), shortSeries());
  GeneratorState generator;
  seedGenerator(generator, static_cast<std::int16_t>(results.seed));
  ReplicationTable table;
  const int replications = 1000;
  // Obtained whatever the procedure, though the lag test alone uses it, and released after the
  // loop; a return added in between would have to release it too.
  obtainReplicationTable(table, replications);
  auto binary = std::make_unique<BinarySeries>();
  long long ordinal = 0;
  for (const IntervalSeries& series : all) {
    ++ordinal;
    // A left-out series takes the number that was due and the real one gets the next: the second
    // series read is labelled 3. 13 series and 2 left out end at 15.
    if (ordinal == 2) addLeftOut(results, ordinal++, true);
    if (ordinal == 6) addLeftOut(results, ordinal++, false);
    SeriesLabels labels{ordinal, ordinal * 2 - 1, series.subject, series.condition, series.task};
    std::vector<double> base = baseOf(series);
    SeriesDescriptives d = describe(series, base);
    switch (procedure) {
      case Procedure::LagCorrelations: {
        std::vector<float> floats(base.begin(), base.end());
        std::vector<float> shuffled(floats.size());
        LagSeriesResult result;
        result.labels = labels;
        result.descriptives = d;
        result.replications = replications;
        result.seed = results.seed;
        result.test = testLagCorrelations(floats.data(), static_cast<int>(floats.size()), MaxLag, generator, table,
                                          shuffled.data());
        results.lag.push_back(result);
        break;
      }
      case Procedure::ApproximateEntropy: {
        EntropyArguments arguments = normaliseEntropyArguments(1, 2, 0.2);
        std::vector<std::int64_t> whole(base.begin(), base.end());
        EntropySeriesResult result;
        result.labels = labels;
        result.descriptives = d;
        result.firstLength = arguments.firstLength;
        result.lastLength = arguments.lastLength;
        result.tolerance = arguments.tolerance;
        result.toleranceUnits = arguments.tolerance * d.sdBase;
        computeEntropyLine(arguments, series.subject, series.condition, series.task, whole.data(),
                           static_cast<int>(whole.size()), result.line);
        for (int k = 0; k < result.line.valueCount; ++k) result.plainValues[k] = result.line.values[k] * 2.5;
        results.entropy.push_back(result);
        break;
      }
      case Procedure::Parameters: {
        binary->subject = series.subject;
        binary->condition = series.condition;
        binary->task = series.task;
        // The one binary series is used again for the next interval series: values past count may
        // be left from earlier ones, so count must bound the reading.
        binarise(base, d.meanBase, *binary);
        results.parameters.push_back(parametersOf(labels, d, *binary));
        break;
      }
    }
  }
  releaseReplicationTable(table);
  results.seriesRead = ordinal;
  results.settings = procedure == Procedure::LagCorrelations ? "maximum lag 10, 1000 replications"
                     : procedure == Procedure::ApproximateEntropy ? "lengths 1 to 2, tolerance 0.2"
                                                                      : "beautified report";
  return results;
}

RunResults madeUpRunResults(Procedure procedure, int count) {
  RunResults results;
  results.inputPath = "made-up series.txt";
  results.procedure = procedure;
  results.settings = "made up";
  results.seed = 17;
  results.seedFromClock = true;
  GeneratorState generator;
  seedGenerator(generator, 17);
  // Division by 2 to the power 15 maps a draw of 15 bits to the range from 0 up to but not
  // including 1.
  auto uniform = [&generator]() { return nextRandom15(generator) / 32768.0; };
  auto binary = std::make_unique<BinarySeries>();
  for (int i = 1; i <= count; ++i) {
    SeriesLabels labels{i, 2LL * i - 1, static_cast<std::int16_t>(1 + i / 6), static_cast<std::int16_t>(1 + i % 3),
                        static_cast<std::int16_t>(1 + i % 2)};
    // 97 is odd and gives a series without a read header, 194 is even and gives one with it. The
    // jump comes before the draws, so a left-out series uses none.
    if (i % 97 == 0) {
      addLeftOut(results, i, i % 2 == 0);
      continue;
    }
    SeriesDescriptives d;
    d.times = 120;
    d.intervals = 119;
    d.merged = 1 + i % 3;
    d.baseIntervals = d.intervals - d.merged;
    d.meanBase = 800.0 + 200.0 * uniform();
    d.sdBase = 150.0 + 100.0 * uniform();
    d.minBase = 120.0;
    d.maxBase = 1800.0;
    switch (procedure) {
      case Procedure::LagCorrelations: {
        LagSeriesResult result;
        result.labels = labels;
        result.descriptives = d;
        result.replications = 1000;
        result.seed = results.seed;
        result.test.highestLag = MaxLag;
        result.test.lags.resize(MaxLag);
        for (LagTest& lag : result.test.lags) {
          lag.mid = static_cast<float>(-0.01 + 0.02 * uniform());
          // The band reaches 0.15 to 0.2 to either side of a middle near 0, while the observed
          // value runs from -0.3 to 0.3, so lags can fall inside or outside it.
          lag.low = lag.mid - static_cast<float>(0.15 + 0.05 * uniform());
          lag.high = lag.mid + static_cast<float>(0.15 + 0.05 * uniform());
          lag.observed = static_cast<float>(-0.3 + 0.6 * uniform());
          lag.probability = static_cast<float>(uniform());
          lag.deviation = (lag.observed - lag.mid) * (lag.observed - lag.mid);
        }
        results.lag.push_back(result);
        break;
      }
      case Procedure::ApproximateEntropy: {
        EntropySeriesResult result;
        result.labels = labels;
        result.descriptives = d;
        result.tolerance = 0.2;
        result.toleranceUnits = 0.2 * d.sdBase;
        result.line.subject = labels.subject;
        result.line.condition = labels.condition;
        result.line.task = labels.task;
        result.line.valueCount = 2;
        result.line.values[0] = 0.3 + 0.4 * uniform();
        result.line.values[1] = 0.1 + 0.4 * uniform();
        result.plainValues[0] = result.line.values[0] * 4.7;
        result.plainValues[1] = result.line.values[1] * 4.7;
        results.entropy.push_back(result);
        break;
      }
      case Procedure::Parameters: {
        double stay = 0.2 + 0.6 * uniform();
        int value = 0;
        binary->count = 200;
        for (int k = 0; k < binary->count; ++k) {
          // The value flips when the draw exceeds stay, so a higher stay makes longer runs: at
          // 0.75 about one value in four flips, and a run has four values on average.
          if (uniform() > stay) value = 1 - value;
          binary->values[k] = static_cast<std::int16_t>(value);
        }
        results.parameters.push_back(parametersOf(labels, d, *binary));
        break;
      }
    }
  }
  results.seriesRead = count;
  return results;
}
