// The approximate-entropy procedure: one line per record with the normalised approximate entropy
// of its base intervals for each embedding length. Returns 0 to 5 (see runApproximateEntropy).
#pragma once

#include <cstdint>
#include <string>

#include "approximate_entropy/entropy_value.h"
#include "io/series_source.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"

// The longest series this procedure reads by default, and so at most 999 base intervals.
inline constexpr int EntropyMaxTimes = 1000;

// Normalises the lengths and tolerance (entropy_arguments.h), reads every record of the source
// (at most 1000 times each unless options raise it) and writes its line to outputPath, stopping
// at the first record that fails, or with options.keepGoing leaving out every series that cannot
// be analysed (nothing of it is written). Returns 0, 1 (input cannot be opened or read), 2 (output cannot be opened, or a write or
// the final close failed; this wins over the statuses below), 3 (bad record), 4 (count above
// 1000, or a length fails with code 1), 5 (a template matched nothing).
StatusCode runApproximateEntropy(const SeriesSource& source, const std::string& outputPath,
                                 std::int16_t firstLength, std::int16_t lastLength, double tolerance,
                                 const RecordRunOptions& options = {});
// The same over the interval data file at inputPath.
inline StatusCode runApproximateEntropy(const std::string& inputPath, const std::string& outputPath,
                                        std::int16_t firstLength, std::int16_t lastLength, double tolerance,
                                        const RecordRunOptions& options = {}) {
  return runApproximateEntropy(fileSource(inputPath), outputPath, firstLength, lastLength, tolerance, options);
}
