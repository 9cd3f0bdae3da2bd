// Run charts: the Qt Charts pictures of one run's results, run-wide figures and per-series panels,
// made for papers: axis titles with units, a legend, the Okabe-Ito palette. Nothing computes here.
#pragma once

#include <QChart>
#include <QString>
#include <memory>
#include <vector>

#include "output/series_results.h"

struct RunChart {
  std::unique_ptr<QChart> chart;
  QString title;    // also the chart's own title
  QString caption;  // a sentence on what it shows and on any missing value
  QString name;     // its file name without extension: figure-1-observed-r, series-3-runs
  bool wide = false;  // laid out two columns wide (WideLayout): more groups than fit one column
};

// The figures over all series of the run: for lag correlations the observed r of every series by
// lag and the number of series outside their band by lag; for approximate entropy the values of
// each length by condition and task; for the parameters the four estimates and the three models'
// RMSD total over the series, the best-fitting model counted. None when the run has no series.
std::vector<RunChart> runFigures(const RunResults& results);

// The panels of the series whose ordinals are listed, in file order: one per series for lag correlations
// (r by lag in its shuffled band), three for the parameters (autocorrelations and run values
// against the three models, the RMSD bars with the best model named), for entropy one per series
// when shuffled copies were drawn (the values inside the copies' band) and none otherwise. With
// copies, the parameters' autocorrelations stand in their band too, and the run-wide figures count
// the series outside their bands.
std::vector<RunChart> seriesPanels(const RunResults& results, const std::vector<long long>& ordinals);

// The ordinals of the series that have panels, in file order.
std::vector<long long> panelOrdinals(const RunResults& results);

// The number of series that have panels (lag correlations, parameters, and entropy with copies),
// left-out ones aside.
int seriesWithPanels(const RunResults& results);
