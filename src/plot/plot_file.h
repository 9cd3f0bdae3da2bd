// writePlotFile: the run's plots as one file for a paper, chosen by the path's extension: a single
// figure of small multiples (.svg, .png) or one page per figure and per group of panels (.pdf).
#pragma once

#include <string>

#include "io/status_code.h"
#include "output/series_results.h"

// The path's extension is none of .svg, .png and .pdf (letter case aside); nothing is written.
inline constexpr StatusCode StatusPlotFormatUnknown = 10;
// The process runs a Qt application object in which charts cannot be drawn (see
// ensurePlotApplication); nothing is written.
inline constexpr StatusCode StatusPlotUnavailable = 11;

// Per-series panels are drawn for the first this many series; the run-wide figures cover all.
inline constexpr int MaxPlotFileSeries = 16;

enum class PlotFormat { Svg, Png, Pdf, Unknown };

// The format named by path's extension.
PlotFormat plotFormatOf(const std::string& path);

// Draws the run-wide figures of results and the panels of its first MaxPlotFileSeries series
// (a note says when there are more) into path, created or replaced. A run without series gives a
// figure that says so. Returns 0; 2 when path cannot be written; StatusPlotFormatUnknown or
// StatusPlotUnavailable as above. Requires: the process's main thread.
StatusCode writePlotFile(const RunResults& results, const std::string& path);
