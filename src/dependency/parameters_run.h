// runParametersStages: the third procedure's two stages, conversion and dependency statistics, run
// over each record in one pass, with the temporary binary-series file and the report written in
// record order. Gives both stages' statuses exactly as running them one after the other would.
#pragma once

#include <string>

#include "dependency/analysis_options.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"

struct ParametersStatus {
  StatusCode conversion = StatusSuccess;  // as convertIntervalsToBinary returns it
  StatusCode dependency = StatusSuccess;  // as runDependencyStatistics would return it afterwards;
                                          // meaningless when conversion is not 0
};

// When the conversion fails, the temporary file holds the lines of the records before the failing
// one, and the report is left as it was (its new text is discarded). Otherwise the report holds
// what the dependency statistics write: every record up to the first that fails. options may
// have its section switches set, as runDependencyStatistics sets them. With options.keepGoing a
// series that either stage cannot take is left out: of the temporary file when the conversion
// fails, of the report only when the statistics fail.
ParametersStatus runParametersStages(const std::string& inputPath, const std::string& temporaryPath,
                                     const std::string& outputPath, AnalysisOptions& options,
                                     const RecordRunOptions& run = {});
