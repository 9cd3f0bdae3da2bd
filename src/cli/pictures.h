// The pictures of a kestrum-cli run: the run's settings in words for the HTML summary, and the
// HTML report and plot file that --html and --plot ask for, written through the plot module.
#pragma once

#include "cli/command_line.h"
#include "output/series_results.h"

// Fills in what results tells of the run itself: input, seed, procedure and its settings in words.
void describeRun(const CommandLine& line, RunResults& results);

// Before a run: 64 when a pick of --plot-series matches no series of INPUT, which is said in a
// line on stderr; 0 otherwise, also when INPUT is standard input or cannot be read to its end
// (the run tells then, and writePictures checks the picks against the series it read).
int refuseUnknownPlotSeries(const CommandLine& line);

// Writes the HTML report and the plot file that were asked for, with the panels of the series
// --plot-series chooses. Returns 0; 64 when a pick of --plot-series matches no series of the run
// (nothing is written); 2 after a file could not be written. Each is said in a line on stderr.
int writePictures(const CommandLine& line, RunResults& results);
