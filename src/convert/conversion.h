// convertIntervalsToBinary: the first stage of the third procedure, interval file -> binary-series file.
// Returns 0, 1 (input unreadable), 2 (temporary file unwritable or a write failed) or 3 (bad record).
#pragma once

#include <string>

#include "io/status_code.h"

// Writes one binary-series line per record; never writes through a symbolic link at temporaryPath.
StatusCode convertIntervalsToBinary(const std::string& inputPath, const std::string& temporaryPath);
