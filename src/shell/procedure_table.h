// ProcedureTable: the procedure operations that the Run command and the third-procedure sequence
// call. builtInProcedures() holds the real ones; tests hand in stand-ins to see every status path.
#pragma once

#include <cstdint>
#include <string>

#include "parameters/dependency/analysis_options.h"
#include "parameters/parameters_run.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"
#include "random/generator.h"

struct ProcedureTable {
  StatusCode (*permutationTest)(const std::string& inputPath, const std::string& outputPath, std::int16_t maxLag,
                                std::int16_t replications, GeneratorState& generator, std::int16_t seed,
                                const RecordRunOptions& run);
  StatusCode (*approximateEntropy)(const std::string& inputPath, const std::string& outputPath,
                                   std::int16_t firstLength, std::int16_t lastLength, double tolerance,
                                   const RecordRunOptions& run);
  // The conversion into temporaryPath and the dependency statistics into outputPath.
  ParametersStatus (*parametersStages)(const std::string& inputPath, const std::string& temporaryPath,
                                       const std::string& outputPath, AnalysisOptions& options,
                                       const RecordRunOptions& run);
};

const ProcedureTable& builtInProcedures();
