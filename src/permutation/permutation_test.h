// The lag-correlation permutation test: per record, lag correlations of the base intervals tested
// against R shuffled copies. Returns 0 to 4; the generator is seeded with the given seed first.
#pragma once

#include <cstdint>
#include <string>

#include "io/status_code.h"
#include "pipeline/run_options.h"
#include "random/generator.h"

// The longest series this procedure reads by default.
inline constexpr int MaxPermutationTimes = 950;

// Returns 0, 1 (input unreadable), 2 (output unwritable or a write failed), 3 (bad record or no
// table), 4 (count above the limit, 950 by default). Seeds generator with seed after writing the
// heading. With options.keepGoing a series that cannot be read is left out (the observation
// numbers count the series written) and the run goes on. Every thread count gives the same report.
StatusCode runPermutationTest(const std::string& inputPath, const std::string& outputPath,
                              std::int16_t maxLag, std::int16_t replications,
                              GeneratorState& generator, std::int16_t seed,
                              const RecordRunOptions& options = {});
