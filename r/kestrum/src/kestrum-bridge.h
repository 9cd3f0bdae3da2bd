// The package's one door to the engine, in plain C++ types: glue.cpp (R's side) and bridge.cpp
// (the engine's side) meet here, so that R's headers and the engine's never share a file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bridge {

enum class Procedure { LagCorrelations = 0, ApproximateEntropy = 1, Parameters = 2 };

// A long table (one row per response) as CSV text: the header "subject,condition,task,time",
// then a row per response, ids quoted, times as decimal text in `unit`. Rows are grouped and
// converted by the import's own rules.
struct LongTable {
  std::string csv;
  std::string unit = "ms";                    // "s", "ms" or "us"
  std::array<std::string, 4> columnNames{"subject", "condition", "task", "time"};  // for notes
  std::string scratchPath;                    // a file the import may use and remove
  bool frame = true;                          // a data frame (false: one series' times)
};

// The series a long table makes, in order of first appearance, and its text ids.
struct SeriesTable {
  std::vector<std::array<std::int16_t, 3>> ids;
  std::vector<std::vector<std::int32_t>> times;
  bool idsGiven = false;                      // a table's: the run carries its ids (the import's
                                              // ids file), as kestrum-cli's after an import does
  std::array<bool, 3> numbered{};             // the column's ids were text, numbered 1, 2, ...
  std::array<std::vector<std::string>, 3> numberedIds;
  std::vector<std::string> errors;            // refused rows, worded; empty when imported
  std::vector<std::string> warnings;          // what rounding did to the times
};

// forRun: the table is to be analysed, whose run words a time that goes back itself.
SeriesTable importTable(const LongTable& table, bool forRun);

// Appends text to csv as one quoted CSV field (its quotes doubled).
void appendQuoted(std::string& csv, const char* text);

// An interval data file read whole (every series, up to 32767 times each).
struct IntervalFile {
  std::vector<std::array<std::int16_t, 3>> ids;
  std::vector<std::vector<std::int32_t>> times;
  int status = 0;                             // 0, or the reader's failure status
  std::string error;                          // the failure, worded
};

IntervalFile readIntervalFile(const std::string& path);

// Writes an interval data file (and path.ids.csv beside it); empty when written, else why not.
std::string writeIntervalFile(const SeriesTable& series, const std::string& path);

struct Request {
  Procedure procedure = Procedure::Parameters;
  std::string path;                           // an interval data file; empty: `series`
  const SeriesTable* series = nullptr;
  int seed = 0;
  bool seedFromClock = false;
  int replications = 1000, maxLag = 10;
  bool lagValuesAsGiven = false;           // replications and max_lag given: used as given
  bool lagInDouble = false;
  int firstLength = 1, lastLength = 2;
  double tolerance = 0.2;
  int maxTimes = 0, maxBins = 0, mergeThreshold = 100, surrogates = 0;
  bool keepGoing = false;
  int threads = 0;
  bool details = false;
  std::string reportPath;                     // also the classic report there; empty: none
  int layout = 0;                             // the third procedure's: 0 beautified, 1 all, 2 selected
  std::array<bool, 9> sections{};             // with selected: autocorrelations, runs, a-index,
                                              // parameters, models, fit, the three deviations
  bool keepTemporary = false;                 // keep the temporary file after a failed conversion
  std::string temporaryDirectory;
  std::string idsPath;                        // the study's ids file for path; empty: PATH.ids.csv
                                              // beside it, when there is one
};

struct Note {
  std::string text;
  bool warning = false;                       // the series was still analysed
};

struct Outcome {
  int status = 0;
  bool interrupted = false;
  std::string headline;                       // the failure's message (empty on success)
  std::vector<std::string> notes;             // every note of the run, worded, in order
  std::string csv, details;
};

// The seed of the clock, as kestrum-cli reads it.
int clockSeed();

// Runs the request on a thread of its own; pollInterrupt is called on the calling thread about
// every 50 ms while the run goes on, and when it returns true the run stops at the next series.
Outcome run(const Request& request, const std::function<bool()>& pollInterrupt);

}  // namespace bridge
