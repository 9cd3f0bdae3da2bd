// ProcedureTable: the procedure operations that analyse calls, each over a series source.
// builtInProcedures() holds the real ones; tests hand in stand-ins to see every status path.
#pragma once

#include <cstdint>
#include <string>

#include "engine/analysis.h"
#include "io/series_source.h"
#include "io/status_code.h"
#include "parameters/dependency/analysis_options.h"
#include "parameters/parameters_run.h"
#include "pipeline/run_front.h"
#include "pipeline/run_options.h"
#include "random/generator.h"

struct ProcedureTable {
  StatusCode (*permutationTest)(const SeriesSource& input, const std::string& outputPath, std::int16_t maxLag,
                                std::int16_t replications, GeneratorState& generator, std::int16_t seed,
                                const RecordRunOptions& run);
  StatusCode (*approximateEntropy)(const SeriesSource& input, const std::string& outputPath,
                                   std::int16_t firstLength, std::int16_t lastLength, double tolerance,
                                   const RecordRunOptions& run);
  // The conversion into temporaryPath and the dependency statistics into outputPath.
  ParametersStatus (*parametersStages)(const SeriesSource& input, const std::string& temporaryPath,
                                       const std::string& outputPath, AnalysisOptions& options,
                                       const RecordRunOptions& run);
};

const ProcedureTable& builtInProcedures();

// analyse with these procedures in place of the real ones.
AnalysisOutcome analyse(const AnalysisRequest& request, const RunFront& front, const ProcedureTable& procedures);
