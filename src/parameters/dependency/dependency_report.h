// runDependencyStatistics: the classic dependency stage run on its own, binary-series file -> report,
// kept as the reference the fused run (parameters/parameters_run.h) must equal; tests and fuzz/parameters_fuzz call it.
#pragma once

#include <string>

#include "io/status_code.h"
#include "parameters/dependency/analysis_options.h"

// May set the nine section switches of options (beautified off and allOutput on). Returns 0,
// 1 (binary file unreadable), 2 (report unwritable, a write failed) or 3 (a record not whole or
// of n < 11).
StatusCode runDependencyStatistics(const std::string& binaryPath, const std::string& outputPath,
                                   AnalysisOptions& options);
