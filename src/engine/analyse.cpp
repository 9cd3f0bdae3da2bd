#include "engine/analysis.h"

#include <cstdio>

#include "engine/procedure_table.h"
#include "engine/request_check.h"
#include "engine/result_outputs.h"
#include "engine/temporary_file.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/run_options.h"

namespace {

// What every procedure's record loop takes from the request; the notes go into outcome.
RecordRunOptions recordRunOptions(const AnalysisRequest& request, const RunFront& front, AnalysisOutcome& outcome) {
  RecordRunOptions run;
  run.threads = request.threads == 0 ? hardwareThreads() : request.threads;
  run.keepGoing = request.keepGoing;
  run.maxTimes = request.maxTimes;
  run.maxBins = request.maxBins;
  run.mergeThreshold = request.mergeThreshold;
  run.surrogates = request.surrogates;
  // The shuffled copies draw from streams of their own, made from the run's seed.
  if (request.surrogates > 0) run.surrogateSeed = request.seed;
  run.reportInPlace = request.reportToStream;
  run.classicReport = !request.reportPath.empty();
  run.lagValuesAsGiven = request.lagValuesAsGiven;
  run.lagInDouble = request.lagInDouble;
  run.diagnostics = &outcome.diagnostics;
  run.front = &front;
  return run;
}

// Whether our tables replace the earlier files after a run that ends in status: after a series'
// failure they stand as far as the run came, the failing series' row last. A run that could not
// write a file, or was interrupted, leaves the earlier files as they were.
bool keepAfter(StatusCode status) { return status != StatusOutputUnwritable && status != StatusInterrupted; }

// The third procedure: seeded unless a generator is handed in, the temporary file made, both
// stages run, and the temporary file removed (kept after a failed conversion when asked).
void runParameters(const AnalysisRequest& request, const ProcedureTable& procedures, const RecordRunOptions& run,
                   ResultOutputs& outputs, AnalysisOutcome& outcome) {
  if (!request.generator) seedGenerator(outcome.generator, request.seed);
  const std::string folder = !request.temporaryDirectory.empty() ? request.temporaryDirectory
                             : request.input.inMemory           ? systemTemporaryFolder()
                                                                : std::string{};
  if (!makeTemporaryFile(request.input.path, folder, outcome.generator, outcome.temporaryPath)) {
    outcome.status = StatusOutputUnwritable;
    outcome.conversionFailed = true;
    finishResultOutputs(outputs, outcome, false);
    return;
  }
  const ParametersStatus status =
      procedures.parametersStages(request.input, outcome.temporaryPath, request.reportPath, outcome.sections, run);
  outcome.status = status.conversion;
  if (status.conversion != StatusSuccess) {
    outcome.conversionFailed = true;
    finishResultOutputs(outputs, outcome, keepAfter(status.conversion));
    // An interrupted conversion is no failure to inspect: its temporary file goes.
    if (!request.keepFailedTemporary || status.conversion == StatusInterrupted) {
      (void)std::remove(outcome.temporaryPath.c_str());
    }
    return;
  }
  outcome.status = status.dependency;
  finishResultOutputs(outputs, outcome, true);
  (void)std::remove(outcome.temporaryPath.c_str());
}

void runProcedure(const AnalysisRequest& request, const RunFront& front, const ProcedureTable& procedures,
                  AnalysisOutcome& outcome, ResultOutputs& outputs) {
  RecordRunOptions run = recordRunOptions(request, front, outcome);
  if (!openResultOutputs(request, outcome, outputs)) {
    outcome.status = StatusOutputUnwritable;
    return;
  }
  if (sinkInUse(request)) run.results = &outputs.sink;
  switch (request.procedure) {
    case Procedure::LagCorrelations:
      outcome.status = procedures.permutationTest(request.input, request.reportPath,
                                                  static_cast<std::int16_t>(request.maxLag),
                                                  static_cast<std::int16_t>(request.replications), outcome.generator,
                                                  request.seed, run);
      break;
    case Procedure::ApproximateEntropy:
      outcome.status = procedures.approximateEntropy(request.input, request.reportPath,
                                                     static_cast<std::int16_t>(request.firstLength),
                                                     static_cast<std::int16_t>(request.lastLength), request.tolerance,
                                                     run);
      break;
    case Procedure::Parameters: runParameters(request, procedures, run, outputs, outcome); return;
  }
  finishResultOutputs(outputs, outcome, keepAfter(outcome.status));
}

}  // namespace

AnalysisOutcome analyse(const AnalysisRequest& request, const RunFront& front, const ProcedureTable& procedures) {
  AnalysisOutcome outcome;
  if (request.generator) outcome.generator = *request.generator;
  outcome.sections = request.sections;
  const SeriesDiagnostic refused = checkRequest(request);
  if (refused.problem != SeriesProblem::None) {
    outcome.status = StatusBadRequest;
    addNote(outcome.diagnostics, refused);
    return outcome;
  }
  if (request.keepResults) {
    RunResults& results = outcome.results;
    results.inputPath = request.input.inMemory ? std::string{} : request.input.path;
    results.procedure = request.procedure;
    results.seed = request.seed;
    results.seedFromClock = request.seedFromClock;
    results.surrogates = request.surrogates;
  }
  ResultOutputs outputs;
  try {
    runProcedure(request, front, procedures, outcome, outputs);
  } catch (...) {
    // Storage that cannot be obtained ends the run as a record that cannot be analysed would.
    discardReportFile(outputs.csvFile);
    discardReportFile(outputs.detailsFile);
    outcome.status = StatusBadContent;
  }
  outcome.interrupted = outcome.status == StatusInterrupted;
  if (request.keepResults) {
    RunResults& results = outcome.results;
    results.seriesRead = outcome.diagnostics.seriesRead;
    // A series' failure ends the run with its row last; a file that cannot be written, or a
    // refused request, is no series' failure.
    const bool seriesFailed = outcome.status > 0 && outcome.status != StatusBadRequest &&
                              outcome.status != StatusOutputUnwritable && !results.leftOut.empty();
    results.stopped = seriesFailed;
    results.stopStatus = seriesFailed ? outcome.status : 0;
  }
  return outcome;
}

AnalysisOutcome analyse(const AnalysisRequest& request, const RunFront& front) {
  return analyse(request, front, builtInProcedures());
}
