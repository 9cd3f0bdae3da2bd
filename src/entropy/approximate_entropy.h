// The approximate-entropy procedure: one line per record with the normalised approximate entropy
// of its base intervals for each embedding length. Returns 0 to 5 (see runApproximateEntropy).
#pragma once

#include <cstdint>
#include <string>

#include "convert/status_code.h"

// Returns 0, 1 (input unreadable), 2 (output unwritable or a write failed), 3 (bad record),
// 4 (count above 1000, or an embedding length fails with code 1), 5 (a template matched nothing).
StatusCode runApproximateEntropy(const std::string& inputPath, const std::string& outputPath,
                                 std::int16_t firstLength, std::int16_t lastLength, double tolerance);
