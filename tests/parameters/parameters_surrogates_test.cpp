// The third procedure against shuffled copies: a copy keeps each base interval whole with its
// double responses, and gets its own width; on simulated series whose truth is known,
// independent gaps (double responses included) land inside their bands about as often as the
// bands promise, and alternating gaps outside.
#include "parameters/parameters_surrogates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameters/parameters_run.h"
#include "parameters/parameters_series_result.h"
#include "pipeline/record_pipeline.h"
#include "support/simulated_series.h"
#include "support/temporary_directory.h"

namespace {

std::vector<ParametersSeriesResult> analyse(const std::string& input, int copies) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("in.txt"), input);
  std::vector<ParametersSeriesResult> results;
  SeriesResultSink sink;
  sink.parameters = [&results](const ParametersSeriesResult& result) { results.push_back(result); };
  RecordRunOptions run;
  run.threads = hardwareThreads();
  run.surrogates = copies;
  run.surrogateSeed = 11;
  run.results = &sink;
  AnalysisOptions layout;
  const ParametersStatus status =
      runParametersStages(directory.file("in.txt"), directory.file("t.tmp"), directory.file("out.txt"), layout, run);
  EXPECT_EQ(status.conversion, 0);
  EXPECT_EQ(status.dependency, 0);
  return results;
}

bool inside(double value, const SurrogateSummary& band) { return band.low <= value && value <= band.high; }

// Every base interval is a gap of 560 and a double response 40 after it: each copy, laid out
// base interval by base interval, is the series itself, double responses and all, so every band
// is the observed value with SD 0. A copy that lost the double responses, moved them or took the
// gaps one by one would not be.
TEST(ParametersSurrogates, ACopyKeepsEachBaseIntervalWithItsDoubleResponses) {
  std::string record = "1 1 1 81 0";
  for (int i = 1; i <= 40; ++i) record += " " + std::to_string(600 * i - 40) + " " + std::to_string(600 * i);
  const std::vector<ParametersSeriesResult> results = analyse(record + "\n", 20);
  ASSERT_EQ(results.size(), 1u);
  const ParametersSeriesResult& series = results[0];
  for (int k = 0; k < LagCount; ++k) {
    const SurrogateSummary& band = series.surrogates.autocorrelation[k];
    EXPECT_EQ(band.used, 20);
    EXPECT_EQ(band.sd, 0.0) << "lag " << k + 1;
    EXPECT_EQ(band.median, series.observed.observedAutocorrelation[k]) << "lag " << k + 1;
    EXPECT_EQ(band.percentile, 50.0);
  }
  for (int model = 0; model < ModelCount; ++model) {
    EXPECT_EQ(series.surrogates.rmsdTotal[model].mean, series.models.model[model].rmsdTotal);
    EXPECT_EQ(series.surrogates.rmsdTotal[model].z, 0.0);
  }
}

TEST(ParametersSurrogates, SimulatedSeriesLandWhereTheirTruthSays) {
  struct Case {
    const char* name;
    SimulatedOrder order;
    double lowest, mean;
    double insideAtLeast, insideAtMost;  // share inside, for each RMSD total and each lag
    double alternationOutsideAtLeast;    // share outside for the Alternation model's RMSD total
  };
  const Case cases[] = {
      // With 8 % double responses: bands from copies binarised with the series' own width hold
      // 76 to 82 of these 100 series, and 67 at lag 1.
      {"independent", SimulatedOrder::Independent, 800, 400, 0.88, 1.0, 0.0},
      {"alternating", SimulatedOrder::Alternating, 700, 30, 0.0, 1.0, 0.30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedSeries simulated(23);
    const int seriesCount = 100;
    const std::vector<ParametersSeriesResult> results =
        analyse(simulated.file(c.order, seriesCount, 150, c.lowest, c.mean), 99);
    ASSERT_EQ(static_cast<int>(results.size()), seriesCount);
    int rmsdInside[ModelCount] = {};
    int lagInside[LagCount] = {};
    int alternationOutside = 0;
    for (const ParametersSeriesResult& series : results) {
      for (int model = 0; model < ModelCount; ++model) {
        EXPECT_EQ(series.surrogates.rmsdTotal[model].used, 99);
        if (inside(series.models.model[model].rmsdTotal, series.surrogates.rmsdTotal[model])) ++rmsdInside[model];
      }
      for (int k = 0; k < LagCount; ++k) {
        if (inside(series.observed.observedAutocorrelation[k], series.surrogates.autocorrelation[k])) ++lagInside[k];
      }
      if (!inside(series.models.model[AlternationModel].rmsdTotal, series.surrogates.rmsdTotal[AlternationModel])) {
        ++alternationOutside;
      }
    }
    for (int model = 0; model < ModelCount; ++model) {
      EXPECT_GE(rmsdInside[model], c.insideAtLeast * seriesCount) << "model " << model;
      EXPECT_LE(rmsdInside[model], c.insideAtMost * seriesCount) << "model " << model;
    }
    for (int k = 0; k < LagCount; ++k) EXPECT_GE(lagInside[k], c.insideAtLeast * seriesCount) << "lag " << k + 1;
    EXPECT_GE(alternationOutside, c.alternationOutsideAtLeast * seriesCount);
  }
}

}  // namespace
