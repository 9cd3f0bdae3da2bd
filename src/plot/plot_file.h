// writePlotFile: the run's plots for a paper, chosen by the path: one figure per file in a folder
// (a path ending in /), one figure per page (.pdf), or every figure on one sheet (.svg, .png).
#pragma once

#include <string>

#include "io/status_code.h"
#include "output/series_results.h"

// The path is none of a folder (ending in /), .svg, .png and .pdf (letter case aside); nothing is
// written.
inline constexpr StatusCode StatusPlotFormatUnknown = 10;
// The process runs a Qt application object in which charts cannot be drawn (see
// ensurePlotApplication); nothing is written.
inline constexpr StatusCode StatusPlotUnavailable = 11;

// Without a choice of series (RunResults::plotSeries) the per-series panels are drawn for the
// first this many series; the run-wide figures cover all.
inline constexpr int MaxPlotFileSeries = 16;

enum class PlotFormat { Folder, Svg, Png, Pdf, Unknown };

// The format named by path: Folder when it ends in /, else by its extension.
PlotFormat plotFormatOf(const std::string& path);

// Draws the run-wide figures of results and the panels of its chosen series (results.plotSeries
// when plotSeriesChosen, else the first MaxPlotFileSeries) into path, created or replaced:
// - a folder: for each figure NAME.svg (85 x 70 mm; 170 x 70 mm for a wide one, see RunChart)
//   and NAME.png (the same at 600 dpi), NAME being figure-K-WHAT for the run-wide figures and
//   series-N-WHAT for the panels of series N (see RunChart::name); the folder must exist;
// - .pdf: one A4 landscape page per figure, with the run's heading and the figure's caption;
// - .svg, .png: every figure on one sheet, two columns of 85 mm, under the run's heading (the
//   PNG at 150 dpi).
// A run without series gives a figure that says so. Returns 0; 2 when a file cannot be written
// (in a folder, the files before it stay); StatusPlotFormatUnknown or StatusPlotUnavailable as
// above. Requires: the process's main thread.
StatusCode writePlotFile(const RunResults& results, const std::string& path);
