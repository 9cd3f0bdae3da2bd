// writeHtmlReport with pictures: the HTML report of a run with its run-wide figures drawn by Qt
// Charts and embedded as PNG data, so the one file still needs nothing else to open.
#pragma once

#include <string>
#include <vector>

#include "io/status_code.h"
#include "output/html_report.h"
#include "output/series_results.h"

// The run-wide figures of results as PNG data URIs with their titles and captions; none when
// the run has no series or charts cannot be drawn in this process. Requires: the main thread.
std::vector<HtmlFigure> htmlRunFigures(const RunResults& results);

// Writes the HTML report of results to path, with htmlRunFigures(results) after the summary.
// Returns 0, or 2 when path cannot be written. Requires: the process's main thread.
StatusCode writeHtmlReport(const RunResults& results, const std::string& path);
