// RecordRunOptions: what every procedure's record loop takes besides its own arguments: threads,
// keep-going, the longest series, where the notes of the run go and the front it reports to. The
// defaults are the classic run.
#pragma once

#include <cstdint>

#include "io/base_intervals.h"
#include "io/bin_limit.h"
#include "io/series_diagnostic.h"
#include "pipeline/run_front.h"
#include "pipeline/series_sink.h"

struct RecordRunOptions {
  int threads = 1;              // 1: every record on the calling thread, in turn
  bool keepGoing = false;       // a series that cannot be analysed is left out and the run goes on
  int maxTimes = 0;             // the longest series; 0 or less: the procedure's own limit
  int maxBins = 0;              // the third procedure's bin limit; 0 or less: DefaultMaxBins
  int mergeThreshold = MergeThreshold;  // intervals shorter than this merge into the one before
  int surrogates = 0;           // shuffled copies of each series to analyse beside it; 0: none
  std::int16_t surrogateSeed = 0;  // the seed their streams are made from
  bool reportInPlace = false;   // the report is a stream (standard output): written where it goes
  bool classicReport = true;    // false: no report is written (the results go to another format)
  bool lagValuesAsGiven = false;  // lag correlations: replications above 1000 and lags above 10 used as given
  bool lagInDouble = false;       // lag correlations: the whole permutation test in double precision
  RunDiagnostics* diagnostics = nullptr;  // notes and counts of the run, when given
  SeriesResultSink* results = nullptr;    // each series' result record, in file order, when given
  const RunFront* front = nullptr;        // progress and a stop, when given (the caller's, alive for the run)
};

// The highest limits a run may set, so that some values admit every series: no series holds more
// than 32767 times (its count is 16-bit), and no bin-width search needs more than 64,103,990 bins
// (the widest span of 32-bit times at the narrowest width it tries, 67). The third procedure
// holds the records in flight within a fixed amount of storage, however high the limits.
inline constexpr int HighestMaxTimes = 32767;
inline constexpr int HighestMaxBins = 1 << 26;  // 67108864
// The most threads a run may compute with.
inline constexpr int HighestThreads = 1024;

// The records a pipeline keeps in flight per thread: enough to hide the serial stages.
inline constexpr int RecordsInFlightPerThread = 4;
