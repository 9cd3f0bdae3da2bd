// writeHtmlReport: one self-contained HTML page of a run (summary, contents, a section per series
// with its numbers as tables and its plots drawn by the page's own script); it never loads a URL.
#pragma once

#include <string>
#include <vector>

#include "io/status_code.h"
#include "output/series_results.h"

// A run-wide picture drawn elsewhere (the plot library), placed after the summary.
struct HtmlFigure {
  std::string title;
  std::string caption;
  std::string imageDataUri;  // "data:image/png;base64,..." or "data:image/svg+xml;base64,..."
};

// The series sections whose plots the page draws as soon as it opens; the others are drawn when
// they scroll into view, so that a page of thousands of series stays quick.
inline constexpr int EagerPlotSections = 12;

// Writes the page of results to path (created or replaced), with figures after the summary
// (none is fine). A series left out, a lag beyond a series' highest lag and an entropy length that
// failed show as "NA" with the reason, never as a number. Returns 0, or 2 when path cannot be
// written (opened, written or closed).
StatusCode writeHtmlReport(const RunResults& results, const std::vector<HtmlFigure>& figures,
                           const std::string& path);

// The page as text, as writeHtmlReport writes it.
std::string htmlReportText(const RunResults& results, const std::vector<HtmlFigure>& figures);
