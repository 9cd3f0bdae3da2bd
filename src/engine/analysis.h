// analyse: the one door to the engine. A request names the procedure, the series (an interval
// data file or series held in memory) and what to write; the outcome holds all a run produced.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/procedure.h"
#include "io/series_diagnostic.h"
#include "io/series_source.h"
#include "io/status_code.h"
#include "io/study_ids.h"
#include "output/series_results.h"
#include "parameters/dependency/analysis_options.h"
#include "pipeline/run_front.h"
#include "random/generator.h"

// SeriesInMemory and SeriesSource (io/series_source.h, where the readers take them):
//
//   struct SeriesInMemory {                 // one series, as an interval data file's record holds it
//     std::int16_t subject = 0, condition = 0, task = 0;
//     std::span<const std::int32_t> times;  // cumulative times in the file's unit; the caller's storage
//   };
//   struct SeriesSource {
//     std::string path;                         // an interval data file (used when inMemory is false)
//     bool inMemory = false;
//     std::span<const SeriesInMemory> series;   // series held in memory, analysed in this order
//   };
//
// A series in memory is read as the file's record with the same labels and times would be: the
// same limits, statuses and notes. Its notes have no line numbers; they name the series by its
// place (from 1) and its labels. A series of more than 32767 times is refused as a file's count
// above 32767 would be (status 3, the run stops there even with keepGoing). The caller's storage
// must stay unchanged until analyse returns. Progress counts the bytes an interval file would
// hold in binary: 8 for a series' labels and count and 4 a time.

struct AnalysisRequest {
  Procedure procedure = Procedure::Parameters;
  SeriesSource input;
  // What is written; an empty path writes nothing of that kind.
  std::string reportPath;        // the classic report
  bool reportToStream = false;   // reportPath is a stream (standard output): written in place
  std::string csvPath;           // the tidy CSV (--format csv)
  std::string detailsPath;       // the third procedure's long table (--details)
  bool csvInMemory = false;      // the CSV (and the details) come back as text in the outcome
  bool detailsInMemory = true;   // with csvInMemory: false leaves the details out of the texts
  bool keepResults = false;      // the result records come back in the outcome (RunResults)
  // Options, with kestrum-cli's names, ranges and defaults.
  std::int16_t seed = 0;         // the run's seed (the caller reads the clock when it wants one)
  bool seedFromClock = false;    // only told in words (HTML/CSV summary)
  int maxLag = 10, replications = 1000;
  bool lagValuesAsGiven = false, lagInDouble = false;
  int firstLength = 1, lastLength = 2;
  double tolerance = 0.2;
  AnalysisOptions sections;      // the third procedure's report switches
  int threads = 1;               // 0: every CPU the process may use
  bool keepGoing = false;
  int maxTimes = 0, maxBins = 0, mergeThreshold = 100, surrogates = 0;
  std::string temporaryDirectory;   // the third procedure's temporary file; empty: beside the
                                    // input, or the system's temporary folder for series in memory
  bool keepFailedTemporary = true;
  std::optional<GeneratorState> generator;  // the generator to start from (the desktop keeps
                                            // one for the whole program run); empty: seeded anew
  StudyIds ids;                  // the study's own ids of the labels (--ids); ids.given: the CSV,
                                 // its reasons and the result records carry them
};

// The details of a request:
// - reportToStream: the report, and the CSV when it goes to a path, are written where they go
//   (standard output, a pipe) instead of replacing the file whole; the details always replace.
// - reportPath and csvPath may both be given: one run writes both. With csvInMemory, csvText holds
//   the CSV and, for the third procedure, detailsText its details (unless detailsInMemory is false:
//   the long table is ten times the CSV's size); csvPath and detailsPath are still written when given.
// - Ranges, as kestrum-cli takes them: maxLag and replications 1 to 32767 (above 10 and 1000 only
//   with lagValuesAsGiven; 1 replication is used as 2), and a lag test whose one table of
//   shuffled correlations needs more than 1 GiB is refused; 1 <= firstLength <= lastLength <= 10;
//   tolerance 0 to 10 (0 meaning 0.2); threads 0 to 1024; maxTimes 0 (the procedure's own limit:
//   950, 1000, 500) or 1 to 32767; maxBins 0 (5000) or 2 to 67108864; mergeThreshold 1 to
//   1000000; surrogates 0 to 100000, and above 0 only for approximate entropy and parameters with
//   a CSV or keepResults; the section switches are taken as the report takes them, any values. A
//   value outside these ends the run before it reads or writes anything, with status
//   StatusBadRequest (64) and one note (problem RequestOutOfRange: text the request's field,
//   measured the value given, value and limit the lowest and highest allowed).
// - seed: the lag test seeds its generator with it after its heading; the third procedure seeds
//   with it first unless generator is given; the shuffled copies' streams are made from it.
// - generator: the lag test starts from it (or from a fresh GeneratorState) and the third procedure
//   draws the temporary file's name from it; outcome.generator is where it ends (the request's
//   generator, or a fresh one, when the run drew nothing).
// - The third procedure's temporary file is named with eight drawn letters and ".tmp", created
//   so that it never replaces a file; it is removed after the run, and after a failed conversion
//   only when keepFailedTemporary is false or the run was interrupted.

struct AnalysisOutcome {
  StatusCode status = 0;          // the run's status, as lastStatus holds it after the Run command
  bool conversionFailed = false;  // the third procedure stopped in its conversion stage
  bool interrupted = false;       // the run stopped at a series boundary because front.stop asked
  RunDiagnostics diagnostics;     // notes and counts: series read, analysed, left out
  RunResults results;             // when keepResults
  std::string csvText, detailsText;  // when csvInMemory
  std::string temporaryPath;      // the third procedure's temporary file (removed, or kept after a failure)
  GeneratorState generator;       // the generator after the run
  AnalysisOptions sections;       // the third procedure's report switches as the run leaves them
                                  // (an "All Output" report turns the nine sections on)
  UnnamedIds unnamedIds;          // with request.ids: the series whose numbers it gives no id
};

// Runs request.procedure over request.input. Reads the request only and shows nothing; of the
// notes it words only the CSV's reasons for the series it leaves out (shell/wording/notes.h words
// the diagnostics, shell/status_message.h the status). Safe to call from several threads at once:
// each call keeps its run state to itself. No exception leaves it.
AnalysisOutcome analyse(const AnalysisRequest& request, const RunFront& front = {});
