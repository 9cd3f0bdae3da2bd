// convertIntervalsToBinary: the first stage of the third procedure, interval file -> binary-series file.
// Returns 0, 1 (input unreadable), 2 (temporary file unwritable or a write failed) or 3 (bad record).
#pragma once

#include <string>

#include "io/base_intervals.h"
#include "io/status_code.h"

// Writes one binary-series line per record; never writes through a symbolic link at temporaryPath.
// The base intervals merge every interval shorter than mergeThreshold (100 in the classic run).
StatusCode convertIntervalsToBinary(const std::string& inputPath, const std::string& temporaryPath,
                                    int mergeThreshold = MergeThreshold);
