// ProcedureTable: the procedure operations that the Run command and the third-procedure sequence
// call. builtInProcedures() holds the real ones; tests hand in stand-ins to see every status path.
#pragma once

#include <cstdint>
#include <string>

#include "io/status_code.h"
#include "dependency/analysis_options.h"
#include "random/generator.h"

struct ProcedureTable {
  StatusCode (*permutationTest)(const std::string& inputPath, const std::string& outputPath, std::int16_t maxLag,
                                std::int16_t replications, GeneratorState& generator, std::int16_t seed);
  StatusCode (*approximateEntropy)(const std::string& inputPath, const std::string& outputPath,
                                   std::int16_t firstLength, std::int16_t lastLength, double tolerance);
  StatusCode (*intervalsToBinary)(const std::string& inputPath, const std::string& temporaryPath);
  StatusCode (*dependencyStatistics)(const std::string& binaryPath, const std::string& outputPath,
                                     AnalysisOptions& options);
};

const ProcedureTable& builtInProcedures();
