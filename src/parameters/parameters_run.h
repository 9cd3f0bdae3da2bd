// runParametersStages: the third procedure's two stages, conversion and dependency statistics, run
// over each record in one pass, with the temporary binary-series file and the report written in
// record order. Gives both stages' statuses exactly as running them one after the other would.
#pragma once

#include <cstddef>
#include <string>

#include "parameters/dependency/analysis_options.h"
#include "io/series_source.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"

// The working storage of one record in flight, sized once per run from the limits: about this
// much a time of the longest series (times, base intervals, clusters, the search's walk and
// blocks), a bin of the bin limit (the bins and the values the statistics read), and besides.
inline constexpr std::size_t WorkingBytesPerTime = 320;
inline constexpr std::size_t WorkingBytesPerBin = 3;
inline constexpr std::size_t WorkingBytesPerRecord = std::size_t{64} << 10;
// The records in flight take at most this much together, however many threads there are.
inline constexpr std::size_t RecordsWorkingBytes = std::size_t{1} << 30;

std::size_t recordWorkingBytes(int maxTimes, int maxBins);

// A few records in flight per thread, fewer where their storage would exceed RecordsWorkingBytes;
// at least one. Only the pace of a run depends on it, never a byte it writes.
int recordsInFlight(int maxTimes, int maxBins, int threads);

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
ParametersStatus runParametersStages(const SeriesSource& source, const std::string& temporaryPath,
                                     const std::string& outputPath, AnalysisOptions& options,
                                     const RecordRunOptions& run = {});
// The same over the interval data file at inputPath.
inline ParametersStatus runParametersStages(const std::string& inputPath, const std::string& temporaryPath,
                                            const std::string& outputPath, AnalysisOptions& options,
                                            const RecordRunOptions& run = {}) {
  return runParametersStages(fileSource(inputPath), temporaryPath, outputPath, options, run);
}
