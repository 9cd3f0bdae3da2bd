// The lag-correlation permutation test: per record, lag correlations of the base intervals tested
// against R shuffled copies. Returns 0 to 4; the generator is seeded with the given seed first.
#pragma once

#include <cstdint>
#include <string>

#include "io/series_source.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"
#include "random/generator.h"

// The longest series this procedure reads by default.
inline constexpr int MaxPermutationTimes = 950;

// The most that the replication tables of one run may hold together: a run whose single table
// needs more is refused (the command line refuses it with exit 64, before it starts), and a run
// whose tables for every record in flight would need more keeps fewer records in flight.
inline constexpr long long MaxReplicationStorage = 1LL << 30;

// A run's replications, lags and tables as they are computed. The classic run (values not as
// given) takes at most 1000 replications and lag 10; every run takes at least 2 replications.
// The table has a column for every lag that a series within the run's longest series (maxTimes
// or 950) can be tested at, and never fewer than the classic 10.
struct LagRunShape {
  int replications = 0;   // R, the table's rows and the heading's number
  int maxLag = 0;         // the heading's maximum lag
  int columns = 0;        // the columns of each table
  long long tableBytes = 0;  // one table, in the run's precision
};
LagRunShape lagRunShape(int maxLag, int replications, const RecordRunOptions& options);

// The tables (records in flight) a run keeps: wanted, or fewer so that they fit together in
// MaxReplicationStorage, and at least 1.
int replicationTablesInFlight(const LagRunShape& shape, int wanted);

// Returns 0, 1 (input unreadable), 2 (output unwritable or a write failed), 3 (bad record, or no
// table: storage that cannot be obtained or a table above MaxReplicationStorage), 4 (count above
// the limit, 950 by default). Seeds generator with seed after writing the heading. With
// options.keepGoing a series that cannot be read is left out (the observation numbers count the
// series written) and the run goes on. options.lagValuesAsGiven takes replications above 1000 and
// lags above 10 as given; options.lagInDouble computes the whole test in double, and the heading
// then says so. Every thread count gives the same report.
StatusCode runPermutationTest(const SeriesSource& source, const std::string& outputPath,
                              std::int16_t maxLag, std::int16_t replications,
                              GeneratorState& generator, std::int16_t seed,
                              const RecordRunOptions& options = {});
// The same over the interval data file at inputPath.
inline StatusCode runPermutationTest(const std::string& inputPath, const std::string& outputPath,
                                     std::int16_t maxLag, std::int16_t replications,
                                     GeneratorState& generator, std::int16_t seed,
                                     const RecordRunOptions& options = {}) {
  return runPermutationTest(fileSource(inputPath), outputPath, maxLag, replications, generator, seed, options);
}
