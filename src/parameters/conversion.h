// convertIntervalsToBinary: the classic conversion stage run on its own, interval file -> binary-series
// file, kept as the reference the fused run (parameters_run.h) must equal; tests and fuzz/parameters_fuzz call it.
#pragma once

#include <string>

#include "io/base_intervals.h"
#include "io/status_code.h"

// Writes one binary-series line per record; never writes through a symbolic link at temporaryPath.
// The base intervals merge every interval shorter than mergeThreshold (MergeThreshold in the
// classic run). Returns 0, 1 (input unreadable), 2 (temporary file unwritable or a write failed)
// or 3 (bad record).
StatusCode convertIntervalsToBinary(const std::string& inputPath, const std::string& temporaryPath,
                                    int mergeThreshold = MergeThreshold);
