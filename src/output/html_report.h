// writeHtmlReport: one self-contained HTML page of a run (summary, contents, a section per series
// with its numbers as tables and its plots drawn by the page's own script); it never loads a URL.
#pragma once

#include <string>
#include <vector>

#include "io/status_code.h"
#include "parameters/dependency/best_model.h"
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

// The procedure's name as the page and the plots show it.
const char* procedureTitle(ProcedureKind procedure);

// The model's name (0 Random, 1 Perseveration, 2 Alternation), and the names of a set of models
// (bestModels: ties included) joined by " = ", as the page and the plots show them.
const char* modelName(int model);
std::string modelSetTitle(ModelSet set);

// Why an entropy length at index k (length firstLength + k) has no value, in plain words; empty
// when it has one.
std::string missingEntropyReason(const EntropySeriesResult& series, int k);

// The number of entropy lengths the run asked for in this series.
int requestedEntropyLengths(const EntropySeriesResult& series);
