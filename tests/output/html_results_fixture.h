// Test helper: realistic RunResults of each procedure, computed from the series of
// examples/intervals.txt, and large made-up ones for the size and speed of the writers.
#pragma once

#include <string>

#include "output/series_results.h"

// The example file's twelve series computed by the procedure's own pure functions, plus the cases
// a page must show as missing: a series left out (its header read), one whose header was not
// read, and a short series (lags beyond its highest lag; an entropy length that fails).
RunResults exampleRunResults(Procedure procedure);

// count series with plausible made-up numbers (the parameters computed from made-up binary
// series), every 97th of them left out; the same count always gives the same results.
RunResults madeUpRunResults(Procedure procedure, int count);

// The path of examples/intervals.txt.
std::string exampleIntervalsPath();
