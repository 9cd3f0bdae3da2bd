// The run itself in words, as the HTML page and the plots show it beside the results: the input,
// the seed, the procedure and the settings in force. Each front fills RunResults with it.
#pragma once

#include <string>

#include "output/series_results.h"
#include "shell/run_settings.h"

// Fills in what results tells of the run of settings: inputShown (the input as the front names
// it), the seed (settings.fixedSeed; seedFromClock says that the clock gave it), procedure and
// its settings in words (the series read are the run's own to fill).
void describeRun(const RunSettings& settings, const std::string& inputShown, bool seedFromClock, RunResults& results);
