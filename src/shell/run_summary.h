// The summary of a finished run as a few lines of text for a window: what was analysed and left
// out, the seed, two or three headline numbers across the series, and the first notes.
#pragma once

#include <string>
#include <vector>

#include "io/series_diagnostic.h"
#include "output/series_results.h"

// The notes shown before the rest is only counted.
inline constexpr int SummaryNoteLines = 6;

struct RunSummaryFacts {
  bool completed = false;    // the run ended well ("Done")
  bool stopped = false;      // a Stop ended it at a series boundary
  bool showSeed = false;     // the results depend on the seed (shuffled copies)
  std::string notes;         // the run's notes, one a line, as the final message's detail has them
};

// The summary: a first line with the procedure, the series analysed, left out and read, and the
// seed when it matters; the headline numbers of results; the notes, at most SummaryNoteLines of them.
std::vector<std::string> runSummaryLines(const RunResults& results, const RunDiagnostics& diagnostics,
                                         const RunSummaryFacts& facts);

// The headline numbers of the procedure's series alone ("Lag 1: mean r -0.0123, ..."); none
// when no series was analysed.
std::vector<std::string> headlineLines(const RunResults& results);
