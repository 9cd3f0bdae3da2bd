// The pictures of a kestrum-cli run: the run's settings in words for the HTML summary, and the
// HTML report and plot file that --html and --plot ask for, written through the plot module.
#pragma once

#include "cli/command_line.h"
#include "output/series_results.h"

// Fills in what results tells of the run itself: input, seed, procedure and its settings in words.
void describeRun(const CommandLine& line, RunResults& results);

// Writes the HTML report and the plot file that were asked for; false after one could not be
// written, which is said on stderr with its path.
bool writePictures(const CommandLine& line, const RunResults& results);
