// Two analyse runs at once in two threads of one process, each on two threads of its own, give
// what each gives alone: report, CSV, status, notes, generator, and progress to its own front. The ThreadSanitizer build runs
// this test (it is labelled pipeline).
#include "engine/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../held_series.h"
#include "support/temporary_directory.h"

namespace {

struct RunBytes {
  StatusCode status = 0;
  long long lastHeard = 0;   // the series done that the run's own front heard last
  bool heardElsewhere = false;  // its front was called on a thread other than the caller's
  std::string report, csv, details;
  long long seriesRead = 0, leftOut = 0;
  std::size_t notes = 0;
  GeneratorState generator;
};

RunBytes run(const AnalysisRequest& request) {
  RunBytes bytes;
  const std::thread::id caller = std::this_thread::get_id();
  RunFront front;
  front.progress = [&bytes, caller](const RunProgress& progress) {
    bytes.lastHeard = progress.seriesDone;
    bytes.heardElsewhere = bytes.heardElsewhere || std::this_thread::get_id() != caller;
  };
  const AnalysisOutcome outcome = analyse(request, front);
  bytes.status = outcome.status;
  bytes.report = readWholeFile(request.reportPath);
  bytes.csv = outcome.csvText;
  bytes.details = outcome.detailsText;
  bytes.seriesRead = outcome.diagnostics.seriesRead;
  bytes.leftOut = outcome.diagnostics.seriesLeftOut;
  bytes.notes = outcome.diagnostics.notes.size();
  bytes.generator = outcome.generator;
  return bytes;
}

void expectSame(const RunBytes& together, const RunBytes& alone) {
  EXPECT_EQ(together.status, alone.status);
  EXPECT_EQ(together.report, alone.report);
  EXPECT_EQ(together.csv, alone.csv);
  EXPECT_EQ(together.details, alone.details);
  EXPECT_EQ(together.seriesRead, alone.seriesRead);
  EXPECT_EQ(together.leftOut, alone.leftOut);
  EXPECT_EQ(together.notes, alone.notes);
  // Each front hears its own run only, to its last series.
  EXPECT_EQ(together.lastHeard, alone.seriesRead);
  EXPECT_FALSE(together.heardElsewhere);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(together.generator.words[i], alone.generator.words[i]);
}

TEST(ConcurrentAnalysis, TwoRunsAtOnceGiveWhatEachGivesAlone) {
  TemporaryDirectory directory;
  const HeldSeries examples = holdSeries(readWholeFile(std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt"));
  const std::string failures = directory.file("failures.txt");
  writeWholeFile(failures, seriesWithFailures());

  // The lag test over series in memory, and the third procedure over a file with keep-going.
  AnalysisRequest lag;
  lag.procedure = Procedure::LagCorrelations;
  lag.input = memorySource(examples.series);
  lag.replications = 300;
  lag.lagValuesAsGiven = true;
  lag.seed = 21;
  lag.threads = 2;
  lag.csvInMemory = true;
  AnalysisRequest parameters;
  parameters.procedure = Procedure::Parameters;
  parameters.input = fileSource(failures);
  parameters.keepGoing = true;
  parameters.seed = 4;
  parameters.threads = 2;
  parameters.csvInMemory = true;
  parameters.surrogates = 20;

  lag.reportPath = directory.file("lag-alone.txt");
  parameters.reportPath = directory.file("parameters-alone.txt");
  const RunBytes lagAlone = run(lag);
  const RunBytes parametersAlone = run(parameters);
  ASSERT_EQ(lagAlone.status, 0);
  ASSERT_EQ(parametersAlone.status, 0);
  ASSERT_GT(parametersAlone.leftOut, 0);
  ASSERT_NE(lagAlone.seriesRead, parametersAlone.seriesRead) << "the fronts could not be told apart";

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    lag.reportPath = directory.file("lag-" + std::to_string(round) + ".txt");
    parameters.reportPath = directory.file("parameters-" + std::to_string(round) + ".txt");
    RunBytes lagTogether, parametersTogether;
    std::thread first([&] { lagTogether = run(lag); });
    std::thread second([&] { parametersTogether = run(parameters); });
    first.join();
    second.join();
    expectSame(lagTogether, lagAlone);
    expectSame(parametersTogether, parametersAlone);
  }
}

}  // namespace
