// runDependencyStatistics: the second stage of the third procedure, binary-series file -> report.
// Returns 0, 1 (binary file unreadable), 2 (report unwritable, a write failed) or 3 (a record not whole or of n < 11).
#pragma once

#include <string>

#include "io/status_code.h"
#include "parameters/dependency/analysis_options.h"

// May set the nine section switches of options (beautified off and allOutput on).
StatusCode runDependencyStatistics(const std::string& binaryPath, const std::string& outputPath,
                                   AnalysisOptions& options);
